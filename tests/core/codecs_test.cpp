/*
 * Tests the numeric text codecs: forgiving parsers that read a leading integer or decimal prefix,
 * a strict integer parser, number-to-text in printf general form, hex encoding and decoding,
 * rounded decimal formatting, padding helpers, format validators and independence from the C
 * locale. Most tests are tables of text with expected results. Each text case goes through
 * forEachEncoding, so the UTF-8, UTF-16 and Latin-1 views of one input must give the same answer.
 * Where a parser wraps, the expected values are taken modulo 2^32 or 2^64.
 */
#include "core/codecs.h"

#include <gtest/gtest.h>

#include <QString>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace bms {
namespace {

// Expected results for wrapped parses: "2147483648" is 2^31, one past Int32Max, and in 32 bits it
// lands on Int32Min.
constexpr auto Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr auto Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The cast matters because char may be signed, and then bytes of 0x80 and above would compare as
// negative and pass as ASCII.
bool isAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Every reader takes UTF-8, UTF-16 and Latin-1 views, each walked by its own code path, so
// each case runs through all of them (Latin-1 only when the text is ASCII).
template <typename Check>
void forEachEncoding(const char* utf8, Check check) {
    // QAnyStringView does not own its text, so the UTF-16 copy is kept in this outer scope to
    // outlive every check made on a view of it.
    const QString utf16 = QString::fromUtf8(utf8);
    {
        // Each trace labels a failure with the view that produced it, so one table row can show up
        // to three separate failures.
        SCOPED_TRACE("UTF-8");
        check(QAnyStringView(QUtf8StringView(utf8)));
    }
    {
        SCOPED_TRACE("UTF-16");
        check(QAnyStringView(utf16));
    }
    // A Latin-1 view reads each byte as one character, so multi-byte UTF-8 text would become
    // different characters and no longer match the table.
    if (isAscii(utf8)) {
        SCOPED_TRACE("Latin-1");
        check(QAnyStringView(QLatin1StringView(utf8)));
    }
}

// The expectations wrap rather than saturate: 4294967297 is 2^32 + 1, which leaves 1 in 32 bits,
// and 18446744073709551617 is 2^64 + 1, which leaves 1 in both widths. Whitespace before the sign
// is skipped, but a space after the sign gives 0.
TEST(CodecIntegerParsing, ReadsLeadingDigitsAndWrapsLikeTheBmcEncoding) {
    struct Case {
        const char* text;
        std::int32_t int32;
        std::int64_t int64;
    };
    // 9223372036854775808 is 2^63: its low 32 bits are all zero, and in 64 bits it wraps to
    // Int64Min. The negative row one beyond it gives -1 and Int64Max.
    const Case cases[] = {
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"- 5", 0, 0},
        {" \t\n-42", -42, -42},
        {"+7", 7, 7},
        {"12.9", 12, 12},
        {"4294967297", 1, 4294967297},
        {"2147483648", Int32Min, 2147483648},
        {"-2147483649", Int32Max, -2147483649},
        {"9223372036854775808", 0, Int64Min},
        {"-9223372036854775809", -1, Int64Max},
        {"18446744073709551617", 1, 1},
        // Far more digits than either width holds: the wrap must stay well-defined.
        {"99999999999999999999999", -159383553, 200376420520689663},
        {"-99999999999999999999999", 159383553, -200376420520689663},
        // Full-width forms typed with an East Asian input method.
        {"１２３", 123, 123},
        {"－５", -5, -5},
        {"＋５", 5, 5},
        {"5１", 51, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both widths are checked on the same view, so one row covers both parsers in all
        // encodings.
        forEachEncoding(c.text, [&](QAnyStringView text) {
            EXPECT_EQ(parseInt32(text), c.int32);
            EXPECT_EQ(parseInt64(text), c.int64);
        });
    }
}

// `lead`, 400 zeros and `tail`, appended in place: GCC 12 at -O3 takes std::string's operator+
// on such lengths for an out-of-bounds copy (a false -Warray-bounds).
std::string withZeros(const char* lead, const char* tail) {
    // A lead of "1" with 400 zeros makes 10^400, and a lead of "0." with 400 zeros then "1" makes
    // 10^-401.
    std::string text(lead);
    text.append(400, '0').append(tail);
    return text;
}

// Only the longest decimal prefix counts, so "1e" and "2e-x" drop the incomplete exponent. Words
// such as inf and nan, and hex forms, give 0. With the zero strings, 10^400 times 10^-50 is
// 10^350, which overflows to infinity, and 10^400 times 10^-300 is exactly 1e100. 10^-401 times
// 10^50 is below the smallest double, so it becomes 0.
TEST(CodecRealParsing, ReadsTheLongestDecimalPrefix) {
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"  -2.25xyz", -2.25},
        {"+.5e1", 5.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2e-x", 2.0},
        {"1.5.3", 1.5},
        {"", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"-.e5", 0.0},
        {"abc", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x1A", 0.0},
        {"１．５", 1.5},
        {"－０．２５", -0.25},
        // Out of the range of a double: infinity above, zero below, as the C library gives.
        {"1e400", Infinity},
        {"-1e400", -Infinity},
        {"1e-400", 0.0},
        {"1e99999999999999999999", Infinity},
        {withZeros("1", ""), Infinity},
        {withZeros("1", "e-50"), Infinity},
        {withZeros("0.", "1"), 0.0},
        {withZeros("0.", "1e50"), 0.0},
        {withZeros("1", "e-300"), 1e100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forEachEncoding(c.text.c_str(),
                        [&](QAnyStringView text) { EXPECT_EQ(parseReal(text), c.value); });
    }
}

TEST(CodecRealParsing, SingleIsTheRealRoundedToSinglePrecision) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"0.1", 0.1f},
        {"-1.5", -1.5f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        // Above the largest single but below the rounding midpoint to 2^128.
        {"3.40282356e38", std::numeric_limits<float>::max()},
        {"1e39", std::numeric_limits<float>::infinity()},
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1e400", std::numeric_limits<float>::infinity()},
        {"x", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the Latin-1 view is checked here, since every row is ASCII.
        EXPECT_EQ(parseSingle(QLatin1StringView(c.text)), c.value);
    }
}

// Unlike the forgiving parsers, the whole text must be an optional minus sign followed by digits,
// full-width digits included. A plus sign, surrounding spaces, a fraction or any value outside the
// 64-bit range gives nullopt instead of wrapping.
TEST(CodecCheckedParsing, AcceptsOnlyWholeIntegersThatFit64Bits) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"0042", 42},
        {"-17", -17},
        {"９", 9},
        {"－１２", -12},
        {"4294967297", 4294967297},
        {"9223372036854775807", Int64Max},
        {"-9223372036854775808", Int64Min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forEachEncoding(c.text,
                        [&](QAnyStringView text) { EXPECT_EQ(parseCheckedInt(text), c.value); });
    }
}

// Doubles follow "%.13g" and floats follow "%.6g", as the next test compares directly.
// 12345678901234 has 14 significant digits, one more than the precision, so it switches to
// exponent form.
TEST(CodecNumberToText, WritesIntegersPlainAndRealsInPrintfGeneralForm) {
    EXPECT_EQ(numberToText(std::int64_t{0}).toStdString(), "0");
    EXPECT_EQ(numberToText(std::int64_t{-5}).toStdString(), "-5");
    EXPECT_EQ(numberToText(Int64Min).toStdString(), "-9223372036854775808");

    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e20, "1e+20"},
        {0.0001, "0.0001"},
        {1e-05, "1e-05"},
        {1.0 / 3.0, "0.3333333333333"},
        {1234567890123.0, "1234567890123"},
        {12345678901234.0, "1.234567890123e+13"},
        {-0.0, "-0"},
        {Infinity, "inf"},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberToText(c.value).toStdString(), c.text);
    }

    struct FloatCase {
        float value;
        const char* text;
    };
    // 16777216 has 8 digits, more than the 6 allowed, so it is written with an exponent.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {100000.0f, "100000"},
        {1e6f, "1e+06"},
        {16777216.0f, "1.67772e+07"},
        {123456.5f, "123456"},  // a tie, rounded to even as printf does
        {1e-05f, "1e-05"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberToText(c.value).toStdString(), c.text);
    }
}

// The printf family is the reference for the general form; compare over many magnitudes.
TEST(CodecNumberToText, MatchesPrintfGeneralFormAcrossMagnitudes) {
    // QApplication adopts the environment's locale; printf must write the "C" form here.
    const std::string previousLocale = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns static storage that a later call may overwrite, which is why the previous
    // name is copied into a std::string first.
    std::setlocale(LC_NUMERIC, "C");
    // The mantissas sit on rounding edges: 9.999999999999 fits exactly in 13 digits, while
    // 9.9999999999996 rounds up to 10 and moves the exponent. 123456.75 exceeds the 6 float
    // digits.
    const double mantissas[] = {1.0, 1.5, 9.999999999999, 9.9999999999996, 2.0 / 3.0, 123456.75};
    for (int exponent = -25; exponent <= 25; ++exponent) {
        for (const double mantissa : mantissas) {
            for (const double sign : {1.0, -1.0}) {
                // std::pow may not be exact, but both sides format the same double, so any error
                // in it cannot fail the comparison.
                const double value = sign * mantissa * std::pow(10.0, exponent);
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.13g", value);
                EXPECT_EQ(numberToText(value).toStdString(), expected);
                // The value is rounded to float first, then widened back to double for printf, so
                // both sides see the same float.
                std::snprintf(expected, sizeof expected, "%.6g",
                              static_cast<double>(static_cast<float>(value)));
                EXPECT_EQ(numberToText(static_cast<float>(value)).toStdString(), expected);
            }
        }
    }
    // The saved locale is restored so that later tests run under whatever locale the environment
    // set.
    std::setlocale(LC_NUMERIC, previousLocale.c_str());
}

// Each width keeps only its low hex digits: 256 is 0x100, which is "00" in two digits, and
// 0x123456789 keeps "23456789" in eight. Int64Min has its low 32 bits all zero.
TEST(CodecHexEncoding, KeepsTheRightmostDigitsOfTheTwosComplement) {
    struct Case {
        std::int64_t value;
        const char* hex2;
        const char* hex4;
        const char* hex8;
    };
    const Case cases[] = {
        {0, "00", "0000", "00000000"},        {5, "05", "0005", "00000005"},
        {80, "50", "0050", "00000050"},       {255, "FF", "00FF", "000000FF"},
        {256, "00", "0100", "00000100"},      {4096, "00", "1000", "00001000"},
        {65536, "00", "0000", "00010000"},    {-1, "FF", "FFFF", "FFFFFFFF"},
        {-2, "FE", "FFFE", "FFFFFFFE"},       {0x1'2345'6789, "89", "6789", "23456789"},
        {Int64Min, "00", "0000", "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hex2(c.value).toStdString(), c.hex2);
        EXPECT_EQ(hex4(c.value).toStdString(), c.hex4);
        EXPECT_EQ(hex8(c.value).toStdString(), c.hex8);
    }
}

// The integer column parses the leading digits, so "1.5" and "1e39" both give 1. The single column
// holds IEEE-754 bits, where "-0" sets only the sign bit.
TEST(CodecHexEncoding, EncodesDecimalTextAsIntegerOrSingle) {
    struct Case {
        const char* text;
        const char* integerHex;
        const char* singleHex;
    };
    const Case cases[] = {
        {"100000000", "05F5E100", "4CBEBC20"},  {"-1", "FFFFFFFF", "BF800000"},
        {"4294967295", "FFFFFFFF", "4F800000"}, {"1.5", "00000001", "3FC00000"},
        {"0.1", "00000000", "3DCCCCCD"},        {"0", "00000000", "00000000"},
        {"-0", "00000000", "80000000"},         {"1e39", "00000001", "7F800000"},
        {"x", "00000000", "00000000"},          {"１２", "0000000C", "41400000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forEachEncoding(c.text, [&](QAnyStringView text) {
            EXPECT_EQ(hex8FromDecimal(text).toStdString(), c.integerHex);
            EXPECT_EQ(floatToHex8(text).toStdString(), c.singleHex);
        });
    }
}

// Only one to eight hex digits, in either case, are accepted. A ninth digit, a sign, a space, a
// "0x" prefix or a full-width digit makes the whole result 0.
TEST(CodecHexDecoding, ReadsUpToEightHexDigitsElseZero) {
    struct Case {
        const char* text;
        std::int64_t value;
        const char* int8Text;
    };
    const Case cases[] = {
        {"00", 0, "0"},       {"7F", 127, "127"},    {"80", 128, "-128"},
        {"FF", 255, "-1"},    {"ff", 255, "-1"},     {"0180", 384, "-128"},
        {"0100", 256, "256"}, {"ffff", 65535, "-1"}, {"FFFFFFFF", 4294967295, "-1"},
        {"00000001", 1, "1"}, {"", 0, "0"},          {"123456789", 0, "0"},
        {"12G4", 0, "0"},     {" 1", 0, "0"},        {"-1", 0, "0"},
        {"0x1", 0, "0"},      {"１", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forEachEncoding(c.text, [&](QAnyStringView text) {
            EXPECT_EQ(hexToInt(text), c.value);
            EXPECT_EQ(hexToInt8Text(text).toStdString(), c.int8Text);
        });
    }
}

// Exactly eight hex digits are read as the bit pattern of a float. Bad input gives 0.0f.
TEST(CodecHexDecoding, ReinterpretsTheBitsAsSingle) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"3F800000", 1.0f}, {"bf800000", -1.0f},
        {"3FC00000", 1.5f}, {"7F800000", std::numeric_limits<float>::infinity()},
        {"XYZ", 0.0f},      {"123456789", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hexToFloat(QLatin1StringView(c.text)), c.value);
    }
    // All-ones bits form a NaN, and NaN never compares equal, so it needs isnan instead of an
    // equality check.
    EXPECT_TRUE(std::isnan(hexToFloat(u"FFFFFFFF")));
}

TEST(CodecFormatDecimal, RoundsHalfAwayFromZeroAndPadsTheDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2, 3, "2.000"},
        {1.23456, 3, "1.235"},
        {-0.0005, 3, "-0.001"},
        {-0.0004, 3, "-0.000"},
        {0, 3, "0.000"},
        {-0.0, 3, "0.000"},
        {12.25, 1, "12.3"},
        {1.005, 2, "1.01"},  // 100.49999999999999 after scaling: the nudge lifts it
        {-12.25, 1, "-12.3"},
        {999.9996, 3, "1000.000"},
        {1.5, 2, "1.50"},
        {0.1, 1, "0.1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {2.4, 0, "2"},
        // The last number of decimals scaled by a kept power of ten, and the first beyond.
        {0.5, 22, "0.5000000000000000000000"},
        {0.5, 23, "0.50000000000000000000000"},
        // The general form decides the text, and the padding follows it.
        {1e20, 2, "1e+20.00"},
        {1e307, 5, "1e+307.00000"},
        {std::numeric_limits<double>::max(), 2, "1.797693134862e+308"},
        {std::nan(""), 3, "NaN"},
        {Infinity, 3, "Inf"},
        {-Infinity, 3, "-Inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDecimal(c.value, c.decimals).toStdString(), c.text);
    }
    // formatDecimal3 gives the same text as formatDecimal with 3 decimals.
    EXPECT_EQ(formatDecimal3(2).toStdString(), "2.000");
    // The all-ones pattern of an unset register reads as a NaN single.
    EXPECT_EQ(formatDecimal(hexToFloat(u"FFFFFFFF"), 1).toStdString(), "NaN");
}

// Padding only lengthens the text and never cuts it. Each character becomes the two hex digits of
// its low byte, and the result is filled with "00" or truncated to byteCount bytes.
TEST(CodecTextHelpers, PadsAndEncodesCharacterCodes) {
    struct PadCase {
        const char* text;
        int width;
        const char* padded;
    };
    const PadCase pads[] = {
        {"7", 3, "007"}, {"", 2, "00"}, {"12", 2, "12"}, {"12345", 2, "12345"}, {"5", 0, "5"},
    };
    for (const PadCase& c : pads) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(padLeftZeros(QString::fromUtf8(c.text), c.width).toStdString(), c.padded);
    }

    struct BytesCase {
        const char* text;
        int byteCount;
        const char* hex;
    };
    const BytesCase bytes[] = {
        {"AB", 4, "41420000"}, {"", 2, "0000"}, {"ABC", 2, "4142"},
        {"A", 0, ""},          {"中", 1, "2D"},  // U+4E2D keeps its low byte
    };
    for (const BytesCase& c : bytes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textToHexBytes(QString::fromUtf8(c.text), c.byteCount).toStdString(), c.hex);
    }
}

// Empty text counts as hex but as no kind of number. A positive integer excludes 0 and anything
// above 2147483647. The signed and unsigned checks have no upper limit, and a decimal needs digits
// on both sides of the point.
TEST(CodecValidators, AcceptOnlyTheirOwnForm) {
    struct Case {
        const char* text;
        bool hex;
        bool signedInteger;
        bool unsignedInteger;
        bool positiveInteger;
        bool decimal;
    };
    const Case cases[] = {
        {"", true, false, false, false, false},
        {"0", true, true, true, false, true},
        {"000", true, true, true, false, true},
        {"12", true, true, true, true, true},
        {"-0", false, true, false, false, true},
        {"-12", false, true, false, false, true},
        {"-", false, false, false, false, false},
        {"+5", false, false, false, false, false},
        {" 5", false, false, false, false, false},
        {"5 ", false, false, false, false, false},
        {"aF09", true, false, false, false, false},
        {"G", false, false, false, false, false},
        {"1.5", false, false, false, false, true},
        {"-0.25", false, false, false, false, true},
        {"1.", false, false, false, false, false},
        {".5", false, false, false, false, false},
        {"-.5", false, false, false, false, false},
        {"1.x", false, false, false, false, false},
        {"1.2.3", false, false, false, false, false},
        {"--1", false, false, false, false, false},
        {"2147483647", true, true, true, true, true},
        {"2147483648", true, true, true, false, true},
        {"4294967297", true, true, true, false, true},
        {"99999999999999999999", true, true, true, false, true},
        {"é", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forEachEncoding(c.text, [&](QAnyStringView text) {
            EXPECT_EQ(isHexText(text), c.hex);
            EXPECT_EQ(isSignedInteger(text), c.signedInteger);
            EXPECT_EQ(isUnsignedInteger(text), c.unsignedInteger);
            EXPECT_EQ(isPositiveInteger(text), c.positiveInteger);
            EXPECT_EQ(isDecimalNumber(text), c.decimal);
        });
    }
}

// The results are taken under the comma locale, and the locale is reset to "C" before any
// assertion runs, so a failed check cannot leave the locale changed for later tests.
TEST(CodecLocale, DecimalCommaLocaleChangesNoNumberText) {
    // The test is skipped when the locale is missing, because setlocale returns null and leaves
    // the locale unchanged.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    const double parsed = parseReal(u"1.5");
    const QString formatted = formatDecimal(1.5, 2);
    const QString written = numberToText(0.25);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(parsed, 1.5);
    EXPECT_EQ(formatted.toStdString(), "1.50");
    EXPECT_EQ(written.toStdString(), "0.25");
}

}  // namespace
}  // namespace bms
