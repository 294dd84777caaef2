/*
 * Defines the four factory rows and turns their typed texts into the two hex data words sent after
 * each row's suffix. encodeRow, editAccepts and acceptedInput rest on the same helpers, so the
 * per-box check, the box's hint and the final encoding accept the same texts. repliedRow maps an
 * acknowledging identifier back to its row by one character.
 */
#include "accessories/factory_rows.h"

#include <cmath>

#include "core/codecs.h"

namespace bms::factory {
namespace {

constexpr qsizetype kGroupDigits = 3;
// The largest 32-bit word, 4294967295; wholeWord refuses "4294967296".
constexpr std::int64_t kMaxWord = 0xFFFFFFFF;
constexpr float kFractionEnd = 1.0f;  // excluded
// The second word of rows that carry a single value.
const QString kUnusedWord = QStringLiteral("FFFFFFFF");

// Each reply digit is one above the last digit of its suffix: the row sent with suffix "02" is
// acknowledged by an identifier whose eighth character is '3'.
constexpr CalibrationRow kFactoryRows[] = {
    {"窗口2标签1",
     "标定 BMC编号",
     {"编号1至3位编辑框", "编号4至6位编辑框", "编号7至9位编辑框"},
     {"999", "999", "999"},
     "标定BMC编号回应显示标签",
     "标定BMC编号按钮",
     "00",
     '1',
     RowKind::BmcNumber},
    {"窗口2标签3",
     "标定 累计工作时间",
     {"标定累计工作时间编辑框", nullptr, nullptr},
     {"0", nullptr, nullptr},
     "标定累计工作时间回应显示标签",
     "标定累计工作时间按钮",
     "02",
     '3',
     RowKind::Counter},
    {"窗口2标签5",
     "标定 累计充电电量",
     {"标定累计充电电量整数编辑框", "标定累计充电电量浮点编辑框", nullptr},
     {"0", "0.0", nullptr},
     "标定累计充电电量回应显示标签",
     "标定累计充电电量按钮",
     "04",
     '5',
     RowKind::Energy},
    {"窗口2标签7",
     "标定 累计放电电量",
     {"标定累计放电电量整数编辑框", "标定累计放电电量浮点编辑框", nullptr},
     {"0", "0.0", nullptr},
     "标定累计放电电量回应显示标签",
     "标定累计放电电量按钮",
     "06",
     '7',
     RowKind::Energy},
};

// A counter's whole part: digits only, checked so that a long text never wraps into 32 bits.
std::optional<QString> wholeWord(const QString& text) {
    if (!isUnsignedInteger(text)) return std::nullopt;
    // Digits alone could still overflow, so the checked parse must yield a value, and that value
    // must not exceed kMaxWord.
    const std::optional<std::int64_t> value = parseCheckedInt(text);
    if (!value || *value > kMaxWord) return std::nullopt;
    return hex8(*value);
}

// A floating part: the fraction below the whole part, 0 <= f < 1 as the single-precision value
// that is sent (0.99999999 rounds up to 1 there). A negative zero is refused with the rest.
std::optional<QString> fractionWord(const QString& text) {
    if (!isDecimalNumber(text)) return std::nullopt;
    const float fraction = parseSingle(text);
    // Written as !(f < 1) so that a NaN fails too; the word is made from the text itself, not from
    // the float.
    if (std::signbit(fraction) || !(fraction < kFractionEnd)) return std::nullopt;
    return floatToHex8(text);
}

bool isNumberGroup(const QString& text) {
    // Exactly three digits: "007" passes, while "7" and "1000" fail.
    return text.size() == kGroupDigits && isUnsignedInteger(text);
}

}  // namespace

std::span<const CalibrationRow> calibrationRows() {
    return kFactoryRows;
}

std::optional<FactoryWords> encodeRow(RowKind kind, const QStringList& texts) {
    switch (kind) {
        case RowKind::BmcNumber: {
            if (texts.size() != 3) return std::nullopt;
            for (const QString& group : texts)
                if (!isNumberGroup(group)) return std::nullopt;
            // The nine digits are one decimal number: "123", "456", "789" become 123456789, and
            // even 999999999 fits in 32 bits.
            return FactoryWords{hex8FromDecimal(texts.join(QString())), kUnusedWord};
        }
        case RowKind::Counter: {
            // A counter row has one edit box; any other count of texts is refused.
            const auto whole = texts.size() == 1 ? wholeWord(texts[0]) : std::nullopt;
            if (!whole) return std::nullopt;
            return FactoryWords{*whole, kUnusedWord};
        }
        case RowKind::Energy: {
            // Both parts are checked before either word is used, so one bad box refuses the whole
            // row.
            if (texts.size() != 2) return std::nullopt;
            const auto whole = wholeWord(texts[0]);
            const auto fraction = fractionWord(texts[1]);
            if (!whole || !fraction) return std::nullopt;
            return FactoryWords{*whole, *fraction};
        }
    }
    return std::nullopt;
}

bool editAccepts(RowKind kind, int edit, const QString& text) {
    switch (kind) {
        case RowKind::BmcNumber:
            return isNumberGroup(text);
        case RowKind::Counter:
            return wholeWord(text).has_value();
        case RowKind::Energy:
            return (edit == 0 ? wholeWord(text) : fractionWord(text)).has_value();
    }
    return false;
}

AcceptedInput acceptedInput(RowKind kind, int edit) {
    if (kind == RowKind::BmcNumber)
        return {.form = AcceptedInput::Form::Digits, .count = int(kGroupDigits)};
    if (kind == RowKind::Energy && edit == 1)
        return {.form = AcceptedInput::Form::Decimal,
                .low = 0,
                .high = double(kFractionEnd),
                .highExcluded = true};
    return {.low = 0, .high = double(kMaxWord)};
}

const CalibrationRow* repliedRow(QLatin1StringView id) {
    // The eighth character is index 7; a shorter id has none and matches no row.
    if (id.size() < 8) return nullptr;
    for (const CalibrationRow& row : kFactoryRows)
        if (id[7] == row.replyDigit) return &row;
    return nullptr;
}

}  // namespace bms::factory
