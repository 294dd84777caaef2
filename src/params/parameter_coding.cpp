/*
 * Converts between a parameter row's editor content and the hex words of its CAN frames, and from
 * answer frames back to display text. A save goes through checkedField, which checks the content
 * against the row's coding, input check and range and yields a hex value field; saveWords then
 * puts that field after the row's selector in word 1, or in word 2 for a single. Answers go the
 * other way: addressesRow picks the frames whose first two digits match the selector, valueField
 * cuts the field out by coding, and shownValue and exactValue turn it into text. fieldMinimum and
 * fieldMaximum bound both the integer check and the tenths encoding.
 */
#include "params/parameter_coding.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/bmc_words.h"
#include "core/codecs.h"

namespace bms {
namespace {

// Hex digits of a value field inside word 1: 4 for the 16-bit codings, 8 for the 32-bit ones, and
// 2 for every byte or index coding through the default.
int fieldDigits(ValueCoding coding) {
    switch (coding) {
        case ValueCoding::Unsigned16:
        case ValueCoding::Tenths16:
            return 4;
        case ValueCoding::Single:
        case ValueCoding::SingleInWord1:
        case ValueCoding::Unsigned32:
            return 8;
        default:
            return 2;
    }
}

// `value` pads to the full word with "F".
QString padded(const QString& value) {
    // A word is eight hex digits, so for example "0A0100" becomes "0A0100FF".
    return value + QString(8 - value.size(), u'F');
}

bool inDecimalRange(const ValueRange& range, double value) {
    // The tolerance lets decimals that miss a bound only by rounding pass; an exclusive low bound
    // needs more than low plus the tolerance, so a value within the tolerance of low is refused,
    // while the high bound is always inclusive.
    const bool aboveLow = range.lowExclusive ? value > range.low + kDecimalTolerance
                                             : value >= range.low - kDecimalTolerance;
    return aboveLow && value <= range.high + kDecimalTolerance;
}

// The field of a decimal row: a single's 32 bits, or the tenths rounded half away from zero.
std::optional<QString> checkedDecimalField(const ParameterRow& row, const QString& text) {
    // Only rows checked as decimals yield a field here; every other check is refused.
    if (row.check != InputCheck::Decimal || !isDecimalNumber(text)) return std::nullopt;
    if (row.coding == ValueCoding::Single) {
        const float value = parseSingle(text);
        if (!std::isfinite(value) || !inDecimalRange(row.range, value)) return std::nullopt;
        // The single's bit pattern, as eight hex digits, becomes word 2 as it is.
        return hex8(std::bit_cast<std::uint32_t>(value));
    }
    const double value = parseReal(text);
    if (!std::isfinite(value) || !inDecimalRange(row.range, value)) return std::nullopt;
    // The value times ten is rounded through text with no decimals, e.g. 12.34 gives 123.4, then
    // "123", then 123.
    const double tenths = parseReal(formatDecimal(value * 10, 0));
    // The tenths must fit the unsigned 16-bit field, 0 to 65535, so 6553.5 is the largest value
    // that encodes and a negative one is refused even when the row's range allows it.
    if (tenths < fieldMinimum(row.coding) || tenths > fieldMaximum(row.coding)) return std::nullopt;
    return hex4(std::int64_t(tenths));
}

// The value field a save sends, or none when the content is refused.
std::optional<QString> checkedField(const ParameterRow& row, const EditorContent& content) {
    switch (row.coding) {
        case ValueCoding::ComboIndex:
            // fieldMaximum gives 255 for ComboIndex through its default, so indices 0 to 255 are
            // sent as two digits and -1, nothing selected, is refused.
            if (content.index < 0 || content.index > fieldMaximum(row.coding)) return std::nullopt;
            return hex2(content.index);
        case ValueCoding::ItemText:
            // The items are two hex digits each.
            if (content.index < 0 || content.text.size() != 2 || !isHexText(content.text))
                return std::nullopt;
            // The selected item's own text is the field, so a combo of this coding sends what it
            // shows.
            return content.text;
        case ValueCoding::Single:
        case ValueCoding::Tenths16:
            return checkedDecimalField(row, content.text);
        case ValueCoding::SingleInWord1:
        case ValueCoding::Unsigned32:
            return std::nullopt;  // read only, or written by the calibration sequences
        case ValueCoding::UnsignedByte:
        case ValueCoding::SignedByte:
        case ValueCoding::Unsigned16: {
            const std::optional<std::int64_t> value =
                checkedInteger(row.check, row.range, row.coding, content.text);
            if (!value) return std::nullopt;
            // Unsigned16 takes four digits, the byte codings two.
            return row.coding == ValueCoding::Unsigned16 ? hex4(*value) : hex2(*value);
        }
    }
    // Reached only by a coding value outside the enumerators.
    return std::nullopt;
}

}  // namespace

// Checks the form by the kind of check first, then parses, then tests the range and the field
// bounds; Decimal and None checks give none.
std::optional<std::int64_t> checkedInteger(InputCheck check, const ValueRange& range,
                                           ValueCoding coding, const QString& text) {
    bool form = false;
    switch (check) {
        case InputCheck::SignedInteger:
            form = isSignedInteger(text);
            break;
        case InputCheck::UnsignedInteger:
        case InputCheck::PositiveInteger:
            form = isUnsignedInteger(text);
            break;
        default:
            return std::nullopt;
    }
    // The text is only parsed once its form has passed.
    const std::optional<std::int64_t> value = form ? parseCheckedInt(text) : std::nullopt;
    if (!value) return std::nullopt;
    // A positive integer is above 0 whatever the range says.
    if (check == InputCheck::PositiveInteger && *value < 1) return std::nullopt;
    // Both bounds are compared as doubles: "300" for an UnsignedByte row with range 0 to 1000
    // passes the range but fails the field maximum 255.
    const double number = double(*value);
    if (number < range.low || number > range.high) return std::nullopt;
    if (number < fieldMinimum(coding) || number > fieldMaximum(coding)) return std::nullopt;
    return value;
}

// ComboIndex, ItemText and UnsignedByte fall under the default 255; the singles have no field
// bound, so only the row's range limits them.
double fieldMaximum(ValueCoding coding) {
    switch (coding) {
        case ValueCoding::SignedByte:
            return 127;
        case ValueCoding::Unsigned16:
        case ValueCoding::Tenths16:
            return 65535;
        case ValueCoding::Single:
        case ValueCoding::SingleInWord1:
            return std::numeric_limits<double>::infinity();
        case ValueCoding::Unsigned32:
            return 4294967295.0;
        default:
            return 255;
    }
}

// Every coding without a sign starts at 0.
double fieldMinimum(ValueCoding coding) {
    switch (coding) {
        case ValueCoding::SignedByte:
            return -128;
        case ValueCoding::Single:
        case ValueCoding::SingleInWord1:
            return -std::numeric_limits<double>::infinity();
        default:
            return 0;
    }
}

// A read names only the selector; a row without one sends just the padding.
FrameWords readWords(const ParameterRow& row) {
    const QString selector = row.selector ? QString::fromLatin1(row.selector) : QString();
    return {padded(selector), kUnusedWord};
}

std::optional<FrameWords> saveWords(const ParameterRow& row, const EditorContent& content) {
    const std::optional<QString> field = checkedField(row, content);
    if (!field) return std::nullopt;
    const QString selector = row.selector ? QString::fromLatin1(row.selector) : QString();
    // A single's value fills word 2 whole, so word 1 holds only the selector, or "00" for a row
    // without one.
    if (row.coding == ValueCoding::Single)
        return FrameWords{padded(row.selector ? selector : QStringLiteral("00")), *field};
    // Other codings put the field straight after the selector: selector "0A" with Unsigned16 field
    // "0100" gives "0A0100FF".
    return FrameWords{padded(selector + *field), kUnusedWord};
}

bool addressesRow(const ParameterRow& row, const CanFrame& frame) {
    // A row without a selector takes every frame of its block; otherwise the first two characters
    // of word 1 must equal the selector exactly.
    return !row.selector || frame.word1.first(2) == QLatin1StringView(row.selector);
}

QLatin1StringView valueField(const ParameterRow& row, const CanFrame& frame) {
    if (row.coding == ValueCoding::Single || row.coding == ValueCoding::Unsigned32)
        return frame.word2;
    // Skips the selector's two digits: an Unsigned16 row with a selector reads "0100" from
    // "0A0100FF".
    return frame.word1.sliced(row.selector ? 2 : 0, fieldDigits(row.coding));
}

namespace {

// The exact index of an entry of `list`: "01", never "1" or "0x".
std::optional<QString> listed(std::span<const char* const> list, QLatin1StringView field) {
    // The field must equal hex2's text for the index; the first entry that matches wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (field == hex2(qint64(i))) return QString::fromUtf8(list[i]);
    return std::nullopt;
}

}  // namespace

// A row's display, when it is not ByCoding, decides alone; ByCoding falls through to the coding
// switch.
std::optional<QString> shownValue(const ParameterRow& row, const CanFrame& frame) {
    const QLatin1StringView field = valueField(row, frame);
    const std::optional<QString> other =
        row.otherWord ? std::optional(QString::fromUtf8(row.otherWord)) : std::nullopt;
    switch (row.display) {
        case ValueDisplay::ByCoding:
            break;
        case ValueDisplay::SignedByte:
            // Only the first two digits are read, as a signed byte, whatever the coding.
            return hexToInt8Text(field.first(2));
        case ValueDisplay::Words:
            if (const auto word = listed(row.words, field.first(2))) return word;
            // A field that names no word shows the row's other word, or none when it has none.
            return other;
        case ValueDisplay::ValidSingle:
            // The two digits after the selector position act as a flag: only "01" shows the single
            // in word 2, read from word 2 directly rather than through valueField.
            if (frame.word1.sliced(2, 2) != QLatin1StringView("01")) return other;
            return formatDecimal(hexToFloat(frame.word2), row.decimals);
    }
    switch (row.coding) {
        case ValueCoding::UnsignedByte:
        case ValueCoding::Unsigned16:
        case ValueCoding::Unsigned32:
            return QString::number(hexToInt(field));
        case ValueCoding::SignedByte:
            return hexToInt8Text(field);
        case ValueCoding::Single:
        case ValueCoding::SingleInWord1:
            return formatDecimal(hexToFloat(field), row.decimals);
        case ValueCoding::Tenths16:
            // E.g. a field holding 1234 shows "123.4".
            return formatDecimal(double(hexToInt(field)) / 10, 1);
        case ValueCoding::ItemText:
            return QString(field);
        case ValueCoding::ComboIndex:
            // An index beyond the items gives none, so the label stays as it is.
            return listed(row.items, field);
    }
    // Reached only by a coding value outside the enumerators.
    return std::nullopt;
}

namespace {

// The fewest decimals that read back as `value`, without an exponent.
QString shortestText(float value) {
    // to_chars with fixed format and no precision writes the shortest text that reads back as the
    // same float; the largest finite float needs 39 integer digits plus a sign, which fits in 64.
    char text[64];
    const auto end =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    return QString::fromLatin1(text, end.ptr - text);
}

}  // namespace

std::optional<QString> exactValue(const ParameterRow& row, const CanFrame& frame) {
    const std::optional<QString> shown = shownValue(row, frame);
    const bool single =
        row.coding == ValueCoding::Single || row.coding == ValueCoding::SingleInWord1;
    // Only singles shown by their coding can have been rounded for display; every other answer
    // keeps the shown text.
    if (!shown || !single || row.display != ValueDisplay::ByCoding) return shown;
    const float value = hexToFloat(valueField(row, frame));
    // When the shown text already reads back as the same float it is exact; non-finite values keep
    // it too, so shortestText only sees finite values.
    if (!std::isfinite(value) || parseSingle(*shown) == value) return shown;
    return shortestText(value);
}

bool acknowledged(const ParameterRow& row, const CanFrame& frame) {
    // The status takes the two digits after the selector, or the first two for a row without one.
    return frame.word1.sliced(row.selector ? 2 : 0, 2) == kAcceptedStatus;
}

}  // namespace bms
