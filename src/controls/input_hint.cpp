#include "controls/input_hint.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

constexpr const char* kChineseHint = "acceptsChinese";
constexpr const char* kEnglishHint = "acceptsEnglish";

QString boundText(double value) {
    return QString::number(value, 'g', 12);
}

QString text(const char* chinese, Language language) {
    return translated(chinese, language);
}

// The range phrase: both bounds, one bound or none, each said to be included or excluded.
QString rangeText(const AcceptedInput& accepted, Language language) {
    const bool hasLow = std::isfinite(accepted.low);
    const bool hasHigh = std::isfinite(accepted.high);
    const QString low = boundText(accepted.low);
    const QString high = boundText(accepted.high);
    if (hasLow && hasHigh)
        return accepted.lowExcluded
                   ? text("大于 %1 且不大于 %2（不含 %1，含 %2）", language).arg(low, high)
                   : text("%1 至 %2（含两端）", language).arg(low, high);
    if (hasLow)
        return accepted.lowExcluded ? text("大于 %1（不含 %1）", language).arg(low)
                                    : text("不小于 %1（含 %1）", language).arg(low);
    if (hasHigh) return text("不大于 %1（含 %1）", language).arg(high);
    return text("任意有限数值", language);
}

QString formText(const AcceptedInput& accepted, Language language) {
    using Form = AcceptedInput::Form;
    switch (accepted.form) {
        case Form::Integer:
            return text("整数，%1", language).arg(rangeText(accepted, language));
        case Form::Decimal:
            return text("小数，%1", language).arg(rangeText(accepted, language));
        case Form::Item:
            return text("列表中的 %1 项之一", language).arg(accepted.count);
        case Form::Text:
            return text("文本，%1 至 %2 字节（%3 编码）", language)
                .arg(boundText(accepted.low), boundText(accepted.high),
                     QString::fromUtf8(accepted.encoding));
    }
    return {};
}

}  // namespace

QString describeAccepted(const AcceptedInput& accepted, Language language) {
    QString description = text("可输入：%1", language).arg(formText(accepted, language));
    if (accepted.unit && *accepted.unit)
        description += text("，单位 %1", language).arg(translated(accepted.unit, language));
    return description;
}

void setInputHint(QWidget* editor, const AcceptedInput& accepted, Language language) {
    editor->setProperty(kChineseHint, describeAccepted(accepted, Language::Chinese));
    editor->setProperty(kEnglishHint, describeAccepted(accepted, Language::English));
    editor->setToolTip(describeAccepted(accepted, language));
}

void applyInputHints(QWidget* window, Language language) {
    const char* property = language == Language::Chinese ? kChineseHint : kEnglishHint;
    for (QWidget* editor : window->findChildren<QWidget*>()) {
        const QVariant hint = editor->property(property);
        if (hint.isValid()) editor->setToolTip(hint.toString());
    }
}

QString refusalDetail(const QString& caption, const QWidget* editor, Language language) {
    const QVariant hint =
        editor ? editor->property(language == Language::Chinese ? kChineseHint : kEnglishHint)
               : QVariant();
    if (!hint.isValid()) return {};
    if (caption.isEmpty()) return hint.toString();
    return text("%1：%2", language).arg(caption, hint.toString());
}

}  // namespace bms
