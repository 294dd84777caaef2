/*
 * Describes what an editor accepts, in a given language, from an AcceptedInput: a form phrase
 * (range, digit count, item count or byte count) plus an optional unit. setInputHint stores the
 * description in both languages as dynamic properties and shows one as the tool tip.
 * applyInputHints later swaps every tool tip from those properties when the language changes, and
 * refusalDetail reads them back for the error notice.
 */
#include "controls/input_hint.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

// Dynamic property names. Every described editor holds both, so a language switch needs no
// AcceptedInput.
constexpr const char* kChineseHint = "acceptsChinese";
constexpr const char* kEnglishHint = "acceptsEnglish";

// Fixed notation without trailing zeros ("0.0000001", not "1e-07"); Digits bounds in their
// base, as many digits as the input has.
QString boundText(const AcceptedInput& accepted, double value) {
    // For example, value 255 with base 16 and count 4 gives "ff", then "FF", then "00FF".
    if (accepted.form == AcceptedInput::Form::Digits)
        return QString::number(qint64(value), accepted.base)
            .toUpper()
            .rightJustified(accepted.count, u'0');
    // Twelve fixed decimals, then trimmed: 2.5 gives "2.500000000000" and ends as "2.5". For 3.0
    // every zero goes, then the point, leaving "3".
    QString fixed = QString::number(value, 'f', 12);
    while (fixed.endsWith(u'0')) fixed.chop(1);
    if (fixed.endsWith(u'.')) fixed.chop(1);
    // Both -0.0 and a tiny negative such as -1e-13 trim down to "-0", which is shown as 0.
    return fixed == QStringLiteral("-0") ? QStringLiteral("0") : fixed;
}

QString text(const char* chinese, Language language) {
    return translated(chinese, language);
}

// The phrase of a range with both bounds, by which of them are excluded (low, high).
constexpr const char* kBothBounds[2][2] = {
    {"%1 至 %2（含两端）", "不小于 %1 且小于 %2（含 %1，不含 %2）"},
    {"大于 %1 且不大于 %2（不含 %1，含 %2）", "大于 %1 且小于 %2（不含两端）"},
};

// The range phrase: both bounds, one bound or none, each said to be included or excluded.
QString rangeText(const AcceptedInput& accepted, Language language) {
    // An infinite or NaN bound counts as absent.
    const bool hasLow = std::isfinite(accepted.low);
    const bool hasHigh = std::isfinite(accepted.high);
    const QString low = boundText(accepted, accepted.low);
    const QString high = boundText(accepted, accepted.high);
    // The flags index the table: low excluded and high included picks row 1, column 0.
    if (hasLow && hasHigh)
        return text(kBothBounds[accepted.lowExcluded][accepted.highExcluded], language)
            .arg(low, high);
    if (hasLow)
        return accepted.lowExcluded ? text("大于 %1（不含 %1）", language).arg(low)
                                    : text("不小于 %1（含 %1）", language).arg(low);
    if (hasHigh)
        return accepted.highExcluded ? text("小于 %1（不含 %1）", language).arg(high)
                                     : text("不大于 %1（含 %1）", language).arg(high);
    return text("任意有限数值", language);
}

QString digitsText(const AcceptedInput& accepted, Language language) {
    const QString digits =
        text(accepted.base == 16 ? "%1 位十六进制数字" : "%1 位十进制数字", language)
            .arg(accepted.count);
    // Digits with neither bound gives the digit count alone, with no range phrase.
    if (!std::isfinite(accepted.low) && !std::isfinite(accepted.high)) return digits;
    return text("%1，%2", language).arg(digits, rangeText(accepted, language));
}

QString formText(const AcceptedInput& accepted, Language language) {
    using Form = AcceptedInput::Form;
    switch (accepted.form) {
        case Form::Integer:
            return text("整数，%1", language).arg(rangeText(accepted, language));
        case Form::Decimal:
            return text("小数，%1", language).arg(rangeText(accepted, language));
        case Form::Item:
            // For Item, count is the number of list entries and the bounds are not used.
            return text("列表中的 %1 项之一", language).arg(accepted.count);
        case Form::Text:
            // For Text, low and high are byte counts, printed through boundText like any number.
            return text("文本，%1 至 %2 字节（%3 编码）", language)
                .arg(boundText(accepted, accepted.low), boundText(accepted, accepted.high),
                     QString::fromUtf8(accepted.encoding));
        case Form::Digits:
            return digitsText(accepted, language);
        case Form::DigitsAndLetters:
            return text("%1 至 %2 个字符，仅限数字和英文字母", language)
                .arg(boundText(accepted, accepted.low), boundText(accepted, accepted.high));
    }
    // Reached only with a Form value outside the enum.
    return {};
}

}  // namespace

QString describeAccepted(const AcceptedInput& accepted, Language language) {
    QString description = text("可输入：%1", language).arg(formText(accepted, language));
    // A null or empty unit adds nothing. Any other unit passes through translated as well.
    if (accepted.unit && *accepted.unit)
        description += text("，单位 %1", language).arg(translated(accepted.unit, language));
    return description;
}

void setInputHint(QWidget* editor, const AcceptedInput& accepted, Language language) {
    // Both languages are stored so that applyInputHints can switch the tip later.
    editor->setProperty(kChineseHint, describeAccepted(accepted, Language::Chinese));
    editor->setProperty(kEnglishHint, describeAccepted(accepted, Language::English));
    editor->setToolTip(describeAccepted(accepted, language));
}

void applyInputHints(QWidget* window, Language language) {
    const char* property = language == Language::Chinese ? kChineseHint : kEnglishHint;
    for (QWidget* editor : window->findChildren<QWidget*>()) {
        // An editor without the property gives an invalid QVariant and keeps its tool tip.
        const QVariant hint = editor->property(property);
        if (hint.isValid()) editor->setToolTip(hint.toString());
    }
}

QString refusalDetail(const QString& caption, const QWidget* editor, Language language) {
    const QVariant hint =
        editor ? editor->property(language == Language::Chinese ? kChineseHint : kEnglishHint)
               : QVariant();
    // A null editor, or one with no description, gives no detail line.
    if (!hint.isValid()) return {};
    QString field = caption.trimmed();
    // A caption that ends in its own colon ("运行时间：") keeps only one.
    while (field.endsWith(u'：') || field.endsWith(u':')) field.chop(1);
    // A caption that is blank or only colons leaves the description alone, with no field name.
    if (field.isEmpty()) return hint.toString();
    return text("%1：%2", language).arg(field, hint.toString());
}

}  // namespace bms
