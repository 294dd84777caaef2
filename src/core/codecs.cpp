#include "core/codecs.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace bms {

namespace {

// --- Code units -----------------------------------------------------------------------------

char16_t codeUnit(char unit) {
    return static_cast<unsigned char>(unit);
}
char16_t codeUnit(char16_t unit) {
    return unit;
}
char16_t codeUnit(QChar unit) {
    return unit.unicode();
}

bool isDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// 0..15 for a hex digit of either case, -1 for anything else.
int hexDigitValue(char16_t unit) {
    if (isDigit(unit)) return unit - u'0';
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    return -1;
}

// Calls check with the code units of the text, without copying: a std::string_view for
// Latin-1 and UTF-8 views, a std::u16string_view for UTF-16 views. Every byte of a UTF-8
// multi-byte sequence is above 0x7F, so an ASCII test never mistakes one for ASCII.
template <typename Check>
auto onCodeUnits(QAnyStringView text, Check check) {
    return text.visit([&](auto view) {
        const auto length = static_cast<std::size_t>(view.size());
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return check(std::u16string_view(view.utf16(), length));
        } else {
            return check(std::string_view(view.data(), length));
        }
    });
}

template <typename Units>
Units withoutLeadingMinus(Units units) {
    if (!units.empty() && codeUnit(units.front()) == u'-') units.remove_prefix(1);
    return units;
}

template <typename Units>
bool allDigits(Units units) {
    return std::all_of(units.begin(), units.end(),
                       [](auto unit) { return isDigit(codeUnit(unit)); });
}

// --- Text the number readers work on --------------------------------------------------------

// Stands for every character that no number reader accepts.
constexpr char ForeignCharacter = '\x7f';

// The ASCII character a number reader sees for one UTF-16 code unit: the full-width digits,
// signs and point typed with an East Asian input method count as their ASCII forms.
char readableForm(char16_t unit) {
    if (unit < 0x80) return static_cast<char>(unit);
    if (unit >= u'\uFF10' && unit <= u'\uFF19') return static_cast<char>('0' + (unit - u'\uFF10'));
    switch (unit) {
        case u'\uFF0B':
            return '+';
        case u'\uFF0D':
            return '-';
        case u'\uFF0E':
            return '.';
        default:
            return ForeignCharacter;
    }
}

std::string readableText(QAnyStringView text) {
    return text.visit([](auto view) -> std::string {
        using View = decltype(view);
        if constexpr (!std::is_same_v<View, QStringView> &&
                      !std::is_same_v<View, QLatin1StringView>) {
            // UTF-8: a multi-byte character may be a full-width one, so decode it first.
            const bool ascii = std::all_of(view.begin(), view.end(),
                                           [](char unit) { return codeUnit(unit) < 0x80; });
            if (!ascii) return readableText(view.toString());
        }
        std::string readable;
        readable.reserve(static_cast<std::size_t>(view.size()));
        for (const auto unit : view) readable.push_back(readableForm(codeUnit(unit)));
        return readable;
    });
}

// Blanks as the C library skips them: space, tab, line feed, vertical tab, form feed, CR.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t countDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(codeUnit(text[end]))) ++end;
    return end - from;
}

// Skips leading blanks and one sign; tells whether the sign was "-".
bool skipBlanksAndSign(std::string_view& text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return negative;
}

// Reads blanks, sign and digits, keeping the value modulo 2^bits. Unsigned arithmetic makes
// the wrap well-defined; the conversion to the signed type is modular since C++20.
template <typename Signed>
Signed wrappedInteger(QAnyStringView text) {
    using Unsigned = std::make_unsigned_t<Signed>;
    const std::string readable = readableText(text);
    std::string_view rest = readable;
    const bool negative = skipBlanksAndSign(rest);
    Unsigned magnitude = 0;
    for (std::size_t i = 0, n = countDigits(rest, 0); i < n; ++i) {
        magnitude = static_cast<Unsigned>(magnitude * 10u + static_cast<Unsigned>(rest[i] - '0'));
    }
    return static_cast<Signed>(negative ? static_cast<Unsigned>(0u - magnitude) : magnitude);
}

// A decimal number found at the start of a text: [digits][.digits][(e|E)[sign]digits].
struct DecimalNumber {
    std::string_view text;  // empty when no digit was found
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
};

DecimalNumber decimalNumberAtStart(std::string_view text) {
    DecimalNumber number;
    number.integerDigits = countDigits(text, 0);
    std::size_t end = number.integerDigits;
    if (end < text.size() && text[end] == '.') {
        number.fractionDigits = countDigits(text, end + 1);
        end += 1 + number.fractionDigits;
    }
    if (number.integerDigits + number.fractionDigits == 0) return number;
    // The exponent counts only when it has digits: "1e" and "1e+" read as 1.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponentStart = end + 1;
        if (exponentStart < text.size() &&
            (text[exponentStart] == '+' || text[exponentStart] == '-'))
            ++exponentStart;
        const std::size_t exponentDigits = countDigits(text, exponentStart);
        if (exponentDigits > 0) end = exponentStart + exponentDigits;
    }
    number.text = text.substr(0, end);
    return number;
}

// For a number too large or too small for a double: whether it is too large. Its first
// significant digit stands at 10^order; out-of-range numbers have |order| above 300, so the
// sign of the order decides.
bool isAboveDoubleRange(const DecimalNumber& number) {
    const std::string_view digits = number.text;
    std::int64_t order = 0;
    const std::size_t firstSignificant = digits.find_first_not_of("0.");
    if (firstSignificant < number.integerDigits) {
        order = static_cast<std::int64_t>(number.integerDigits - firstSignificant) - 1;
    } else {
        order = static_cast<std::int64_t>(number.integerDigits) -
                static_cast<std::int64_t>(firstSignificant);
    }
    const std::size_t exponentMark = digits.find_first_of("eE");
    if (exponentMark != std::string_view::npos) {
        std::string_view exponent = digits.substr(exponentMark + 1);
        const bool negative = skipBlanksAndSign(exponent);
        // Beyond a million the exponent decides on its own; stop there to avoid overflow.
        std::int64_t magnitude = 0;
        for (std::size_t i = 0; i < exponent.size() && magnitude < 1'000'000; ++i)
            magnitude = magnitude * 10 + (exponent[i] - '0');
        order += negative ? -magnitude : magnitude;
    }
    return order > 0;
}

using DigitBuffer = std::array<char, 48>;

// Writes the value as printf's "%.<precision>g" would in the "C" locale, into `buffer`.
QLatin1StringView generalDigits(DigitBuffer& buffer, double value, int precision) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, precision);
    return QLatin1StringView(buffer.data(), result.ptr);
}

QString generalForm(double value, int precision) {
    DigitBuffer buffer{};
    return generalDigits(buffer, value, precision);
}

// The powers of ten that usual numbers of decimals scale by, each exact in a double as std::pow
// gives it: a table rather than a std::pow for every value shown.
constexpr auto kPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1.0;
    for (double& entry : powers) {
        entry = power;
        power *= 10.0;
    }
    return powers;
}();

double powerOfTen(int exponent) {
    if (exponent >= 0 && std::size_t(exponent) < kPowersOfTen.size())
        return kPowersOfTen[std::size_t(exponent)];
    return std::pow(10.0, exponent);
}

// Half away from zero; the 1e-12 nudge lets 1.005 (100.49999999999999 once scaled) reach 1.01.
double roundHalfAwayFromZero(double value, int decimals) {
    if (value == 0) return 0.0;
    const double scale = powerOfTen(decimals);
    const double scaled = std::fabs(value) * scale + 1e-12;
    // Past the range of a double the value carries no digits that rounding could remove.
    if (!std::isfinite(scaled) || scale == 0) return value;
    double whole = 0;
    const double fraction = std::modf(scaled, &whole);
    if (fraction >= 0.5) whole += 1;
    return std::copysign(whole / scale, value);
}

// The rightmost `width` digits of the two's-complement hex of the value.
QString hexDigits(std::int64_t value, int width) {
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    auto bits = static_cast<std::uint64_t>(value);
    QString text(width, u'0');
    for (int i = width - 1; i >= 0; --i) {
        text[i] = QLatin1Char(Digits[bits & 0xF]);
        bits >>= 4;
    }
    return text;
}

// Rounds to the nearest single as the FPU does, without the undefined conversion of a double
// beyond the range of float.
float toSingle(double value) {
    // Halfway between the largest single and 2^128: from here on a value rounds to infinity.
    constexpr double InfinityThreshold = 0x1.ffffffp127;
    const float sign = value < 0 ? -1.0f : 1.0f;
    const double magnitude = std::fabs(value);
    if (magnitude >= InfinityThreshold) return sign * std::numeric_limits<float>::infinity();
    if (magnitude > std::numeric_limits<float>::max())
        return sign * std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace

// --- Number conversions --------------------------------------------------------------------

std::int32_t parseInt32(QAnyStringView text) {
    return wrappedInteger<std::int32_t>(text);
}

std::int64_t parseInt64(QAnyStringView text) {
    return wrappedInteger<std::int64_t>(text);
}

double parseReal(QAnyStringView text) {
    const std::string readable = readableText(text);
    std::string_view rest = readable;
    const bool negative = skipBlanksAndSign(rest);
    const DecimalNumber number = decimalNumberAtStart(rest);
    if (number.text.empty()) return 0.0;
    double value = 0;
    const auto result = std::from_chars(number.text.data(), number.text.data() + number.text.size(),
                                        value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = isAboveDoubleRange(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

float parseSingle(QAnyStringView text) {
    return toSingle(parseReal(text));
}

std::optional<std::int64_t> parseCheckedInt(QAnyStringView text) {
    const std::string readable = readableText(text);
    const char* const end = readable.data() + readable.size();
    std::int64_t value = 0;
    // from_chars reads exactly an optional "-" and digits, and reports overflow.
    const auto result = std::from_chars(readable.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

QString numberToText(std::int64_t value) {
    return QString::number(value);
}

QString numberToText(double value) {
    return generalForm(value, 13);
}

QString numberToText(float value) {
    return generalForm(value, 6);
}

// --- Codecs ---------------------------------------------------------------------------------

QString hex2(std::int64_t value) {
    return hexDigits(value, 2);
}

QString hex4(std::int64_t value) {
    return hexDigits(value, 4);
}

QString hex8(std::int64_t value) {
    return hexDigits(value, 8);
}

QString hex8FromDecimal(QAnyStringView decimal) {
    return hex8(parseInt32(decimal));
}

QString floatToHex8(QAnyStringView decimal) {
    return hex8(std::bit_cast<std::uint32_t>(parseSingle(decimal)));
}

std::int64_t hexToInt(QAnyStringView hex) {
    if (hex.size() > 8) return 0;
    return onCodeUnits(hex, [](auto units) -> std::int64_t {
        std::uint32_t value = 0;
        for (const auto unit : units) {
            const int digit = hexDigitValue(codeUnit(unit));
            if (digit < 0) return 0;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return value;
    });
}

float hexToFloat(QAnyStringView hex) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(hexToInt(hex)));
}

QString hexToInt8Text(QAnyStringView hex) {
    const auto value = static_cast<std::int32_t>(hexToInt(hex));
    if (value & 0x80) return QLatin1Char('-') + QString::number(128 - (value & 0x7F));
    return QString::number(value);
}

QString formatDecimal(double value, int decimals) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    DigitBuffer buffer{};
    const QLatin1StringView digits =
        generalDigits(buffer, roundHalfAwayFromZero(value, decimals), 13);
    // The point and the zeros it may need fit in the room of the text made for the digits.
    QString text;
    text.reserve(digits.size() + 1 + std::max(decimals, 0));
    text.append(digits);
    if (decimals > 0) {
        qsizetype point = text.indexOf(u'.');
        if (point < 0) {
            point = text.size();
            text += u'.';
        }
        const qsizetype missingZeros = decimals - (text.size() - point - 1);
        if (missingZeros > 0) text.resize(text.size() + missingZeros, u'0');
    }
    return text;
}

QString formatDecimal3(double value) {
    return formatDecimal(value, 3);
}

QString padLeftZeros(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), u'0') + text;
}

QString textToHexBytes(QStringView text, int byteCount) {
    QString hex;
    hex.reserve(2 * std::max(byteCount, 0));
    for (qsizetype i = 0; i < byteCount; ++i)
        hex += i < text.size() ? hex2(text[i].unicode()) : QStringLiteral("00");
    return hex;
}

// --- Validators -----------------------------------------------------------------------------

bool isHexText(QAnyStringView text) {
    return onCodeUnits(text, [](auto units) {
        return std::all_of(units.begin(), units.end(),
                           [](auto unit) { return hexDigitValue(codeUnit(unit)) >= 0; });
    });
}

bool isSignedInteger(QAnyStringView text) {
    return onCodeUnits(text, [](auto units) {
        const auto digits = withoutLeadingMinus(units);
        return !digits.empty() && allDigits(digits);
    });
}

bool isUnsignedInteger(QAnyStringView text) {
    return onCodeUnits(text, [](auto units) { return !units.empty() && allDigits(units); });
}

bool isPositiveInteger(QAnyStringView text) {
    if (!isUnsignedInteger(text)) return false;
    const std::optional<std::int64_t> value = parseCheckedInt(text);
    return value && *value >= 1 && *value <= std::numeric_limits<std::int32_t>::max();
}

bool isDecimalNumber(QAnyStringView text) {
    return onCodeUnits(text, [](auto units) {
        const auto number = withoutLeadingMinus(units);
        if (number.empty()) return false;
        std::size_t pointCount = 0;
        std::size_t pointAt = 0;
        for (std::size_t i = 0; i < number.size(); ++i) {
            const char16_t unit = codeUnit(number[i]);
            if (unit == u'.') {
                ++pointCount;
                pointAt = i;
            } else if (!isDigit(unit)) {
                return false;
            }
        }
        if (pointCount > 1) return false;
        // Everything else is a digit, so a point needs only a neighbour on each side.
        return pointCount == 0 || (pointAt > 0 && pointAt + 1 < number.size());
    });
}

}  // namespace bms
