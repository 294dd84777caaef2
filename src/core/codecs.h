#pragma once

// Conversions between the hex text carried in CAN frames and the decimal text that the
// engineer types and reads. Free functions without state; none of them depends on the
// process locale, and none reports an error: callers that must reject input run a validator
// first.

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <optional>

namespace bms {

// The placeholder a value label shows between a request and its answer.
inline constexpr QLatin1StringView WaitText{"Wait"};
// What a value label shows before its first value, and after its values were cleared.
inline constexpr QLatin1StringView kNoValueText{"*"};
// Decimal inputs and thresholds are compared with this slack either way, since the BMC and the
// tool compute in floating point: a value a hair below a bound still reaches it.
inline constexpr double kDecimalTolerance = 1e-7;

// --- Number conversions --------------------------------------------------------------------
// Full-width digits, signs and points are read as their ASCII counterparts by every parse.

// Leading blanks, optional sign, decimal digits up to the first other character; wraps modulo
// 2^32 ("4294967297" gives 1); 0 without a digit. Only for encodings that need the wrap.
std::int32_t parseInt32(QAnyStringView text);
// The same with 64 bits.
std::int64_t parseInt64(QAnyStringView text);
// Decimal reading (blanks, sign, digits, one point, optional exponent) up to the first
// character that does not fit; 0 when nothing can be read. No "inf", "nan" or hex forms.
double parseReal(QAnyStringView text);
float parseSingle(QAnyStringView text);

// Overflow-checked reading for validators and range tests: the whole text must be an optional
// "-" followed by decimal digits (no blanks, no "+"), and the value must fit 64 bits.
std::optional<std::int64_t> parseCheckedInt(QAnyStringView text);

QString numberToText(std::int64_t value);
QString numberToText(double value);  // printf "%.13g"
QString numberToText(float value);   // printf "%.6g"

// --- Codecs ---------------------------------------------------------------------------------
QString hex2(std::int64_t value);  // rightmost two digits of the two's-complement hex
QString hex4(std::int64_t value);
QString hex8(std::int64_t value);
QString hex8FromDecimal(QAnyStringView decimal);  // parseInt32, then 8 hex digits
QString floatToHex8(QAnyStringView decimal);      // parseSingle, then its 32 bits
std::int64_t hexToInt(QAnyStringView hex);        // 0..4294967295; 0 for >8 chars or non-hex
float hexToFloat(QAnyStringView hex);
QString hexToInt8Text(QAnyStringView hex);
// Rounds half away from zero to n decimals and writes exactly n digits after the point;
// NaN and infinities are written as "NaN", "Inf" and "-Inf".
QString formatDecimal(double value, int decimals);
QString formatDecimal3(double value);
QString padLeftZeros(const QString& text, int width);
QString textToHexBytes(QStringView text, int byteCount);

// --- Validators -----------------------------------------------------------------------------
bool isHexText(QAnyStringView text);  // the empty text is accepted
bool isSignedInteger(QAnyStringView text);
bool isUnsignedInteger(QAnyStringView text);
// Unsigned, and its value lies in 1..2147483647 (checked, so "4294967297" is not 1).
bool isPositiveInteger(QAnyStringView text);
bool isDecimalNumber(QAnyStringView text);

}  // namespace bms
