// The register frame composer's rules and the explanation of register answers.

#include <gtest/gtest.h>

#include "core/register_composer.h"

namespace bms {
namespace {

using enum RegisterValueType;
// Shorter names for the cases below; `Read` and `Write` are the operation values as
// `RegisterRequestInput` takes them.
constexpr AddressBase HexAddress = AddressBase::Hex;
constexpr AddressBase DecimalAddress = AddressBase::Decimal;
constexpr int Read = 0;
constexpr int Write = 1;

// `problems` is every message concatenated in order. `word1` and `word2` are checked only when the
// frame is composed.
struct ComposeCase {
    const char* what;
    RegisterRequestInput input;
    const char* problems;  // "" when the frame is composed
    const char* word1;
    const char* word2;
};

// The input takes the length as an index, byte count minus one, so `request(..., 2, ...)` stores
// 1. The fields follow the order of `RegisterRequestInput`.
RegisterRequestInput request(const char* id, int operation, int bytes, int group,
                             const char* address, AddressBase base, const char* value,
                             RegisterValueType type) {
    return {QString::fromUtf8(id),    operation, bytes - 1, group, QString::fromUtf8(address), base,
            QString::fromUtf8(value), type};
}

// Every write case uses the same identifier, group 0 and hex address "10", so only the length,
// value and type vary.
RegisterRequestInput write(int bytes, const char* value, RegisterValueType type) {
    return request("09A21060", Write, bytes, 0, "10", HexAddress, value, type);
}

const char* const kValueDoesNotFit = "写入数据值是否对应写入长度、且是否正确,";
const char* const kNotAFloat = "写入数据值不是规范的浮点数（小数）,";
const char* const kOutOfRange = "起始地址超出范围,";
const char* const kBadId = "输入正确的CANID,";

// In word 1, bit 31 marks a write, bits 29-28 hold length minus one, bits 26-24 the group, and
// bits 23-0 the address. For example, 91001000 is a write (bit 31), length 1 so 2 bytes, group 1,
// address 0x1000. The value fills the top bytes of word 2: 0xAB in 2 bytes gives 00AB0000. The
// identifier may be up to 8 hex digits within 29 bits (1FFFFFFF), and the address up to 24 bits
// (FFFFFF, 16777215). Signed values use two's complement in the chosen width; a float needs 4
// bytes.
const ComposeCase kCases[] = {
    {"write 2 bytes, group 1, hex address and value",
     request("9a21060", Write, 2, 1, "1000", HexAddress, "AB", Hex), "", "91001000", "00AB0000"},
    {"decimal address beyond 24 bits",
     request("09A21060", Read, 1, 0, "16777216", DecimalAddress, "", Hex), kOutOfRange, "", ""},
    {"decimal address too large for 64 bits does not wrap",
     request("09A21060", Read, 1, 0, "18446744073709551617", DecimalAddress, "", Hex), kOutOfRange,
     "", ""},
    {"negative decimal address", request("09A21060", Read, 1, 0, "-1", DecimalAddress, "", Hex),
     "输入正确的10进制起始地址,", "", ""},
    {"largest decimal address",
     request("09A21060", Read, 1, 0, "16777215", DecimalAddress, "", Hex), "", "00FFFFFF",
     "00000000"},
    {"hex address of 7 digits", request("09A21060", Read, 1, 0, "1000000", HexAddress, "", Hex),
     kOutOfRange, "", ""},
    {"hex address that is no hex", request("09A21060", Read, 1, 0, "12G", HexAddress, "", Hex),
     "输入正确16进制起始地址,", "", ""},
    {"read of 4 bytes ignores whatever the value box holds",
     request("09A21060", Read, 4, 2, "4096", DecimalAddress, "xyz", Float), "", "32001000",
     "00000000"},
    {"identifier of 9 digits", request("009A21060", Read, 1, 0, "0", HexAddress, "", Hex), kBadId,
     "", ""},
    {"identifier beyond 29 bits", request("20000000", Read, 1, 0, "0", HexAddress, "", Hex), kBadId,
     "", ""},
    {"largest identifier", request("1fffffff", Read, 1, 0, "0", HexAddress, "", Hex), "",
     "00000000", "00000000"},
    {"identifier that is no hex", request("09A2106G", Read, 1, 0, "0", HexAddress, "", Hex), kBadId,
     "", ""},
    {"empty identifier", request("", Read, 1, 0, "0", HexAddress, "", Hex),
     "CANID、或起始地址、或写入数据值不能为空,", "", ""},
    {"write without a value", write(1, "", Hex), "CANID、或起始地址、或写入数据值不能为空,", "",
     ""},
    {"every selection and field wrong at once",
     {QStringLiteral("XYZ"), 2, 4, 8, QStringLiteral("G"), HexAddress, {}, Hex},
     "输入正确的CANID,选择正确的寄存器组号,选择正确的读写长度,选择正确的读写标志,"
     "输入正确16进制起始地址,",
     "",
     ""},

    {"hex value of 3 bytes in lower case", write(3, "abcde", Hex), "", "A0000010", "0ABCDE00"},
    {"hex value longer than its length", write(1, "ABC", Hex), kValueDoesNotFit, "", ""},
    {"hex value that is no hex", write(2, "12X", Hex), kValueDoesNotFit, "", ""},

    {"signed -1 in one byte", write(1, "-1", Signed), "", "80000010", "FF000000"},
    {"signed -128 in one byte", write(1, "-128", Signed), "", "80000010", "80000000"},
    {"signed 127 in one byte", write(1, "127", Signed), "", "80000010", "7F000000"},
    {"signed 128 does not fit one byte", write(1, "128", Signed), kValueDoesNotFit, "", ""},
    {"signed -129 does not fit one byte", write(1, "-129", Signed), kValueDoesNotFit, "", ""},
    {"signed -2 in two bytes", write(2, "-2", Signed), "", "90000010", "FFFE0000"},
    {"signed lowest of three bytes", write(3, "-8388608", Signed), "", "A0000010", "80000000"},
    {"signed lowest of four bytes", write(4, "-2147483648", Signed), "", "B0000010", "80000000"},
    {"signed 2^31 does not fit four bytes", write(4, "2147483648", Signed), kValueDoesNotFit, "",
     ""},
    {"signed value with a plus sign", write(1, "+5", Signed), kValueDoesNotFit, "", ""},

    {"unsigned 255 in one byte", write(1, "255", Unsigned), "", "80000010", "FF000000"},
    {"unsigned 256 does not fit one byte", write(1, "256", Unsigned), kValueDoesNotFit, "", ""},
    {"unsigned value cannot be negative", write(2, "-1", Unsigned), kValueDoesNotFit, "", ""},
    {"unsigned largest of three bytes", write(3, "16777215", Unsigned), "", "A0000010", "FFFFFF00"},
    {"unsigned largest of four bytes", write(4, "4294967295", Unsigned), "", "B0000010",
     "FFFFFFFF"},
    {"unsigned 2^32 does not fit four bytes", write(4, "4294967296", Unsigned), kValueDoesNotFit,
     "", ""},
    {"unsigned far beyond 64 bits", write(4, "99999999999999999999999", Unsigned), kValueDoesNotFit,
     "", ""},

    {"float in four bytes", write(4, "1.5", Float), "", "B0000010", "3FC00000"},
    {"float that is no decimal number", write(4, "1.5.1", Float), kNotAFloat, "", ""},
    {"float beyond the range of a single",
     write(4, "1000000000000000000000000000000000000000", Float), kNotAFloat, "", ""},
    {"float needs four bytes", write(2, "1.5", Float), kValueDoesNotFit, "", ""},
};

TEST(RegisterComposerTest, ComposesOrNamesEveryProblem) {
    for (const ComposeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const ComposedRegisterFrame frame = composeRegisterFrame(c.input);
        EXPECT_EQ(frame.problems.join(QString()), QString::fromUtf8(c.problems));
        // Refused frames stop after the problem check, since they have no words to compare.
        if (!frame.ok()) continue;
        // The composed identifier is the input upper-cased and padded with zeros to 8 digits, so
        // "9a21060" becomes "09A21060".
        EXPECT_EQ(frame.id, c.input.id.toUpper().rightJustified(8, u'0'));
        EXPECT_EQ(frame.word1, QLatin1StringView(c.word1));
        EXPECT_EQ(frame.word2, QLatin1StringView(c.word2));
    }
}

TEST(RegisterComposerTest, LogLineShowsTheFrameOrTheProblemsInTheLanguage) {
    // Case 0 is the 2-byte write and case 1 the refused address; each log line ends every item
    // with a comma.
    const ComposedRegisterFrame sent = composeRegisterFrame(kCases[0].input);
    EXPECT_EQ(composerLogLine(sent, Language::Chinese),
              QStringLiteral("发送报文：09A21060,91001000,00AB0000,"));
    EXPECT_EQ(composerLogLine(sent, Language::English),
              QStringLiteral("Sent: 09A21060,91001000,00AB0000,"));
    const ComposedRegisterFrame refused = composeRegisterFrame(kCases[1].input);
    // A refused frame's log line lists its problems, then a closing phrase in the chosen language.
    EXPECT_EQ(composerLogLine(refused, Language::Chinese),
              QStringLiteral("起始地址超出范围,输入信息有误,"));
    EXPECT_EQ(composerLogLine(refused, Language::English),
              QStringLiteral("Start address out of range,The input is wrong,"));
}

TEST(RegisterComposerTest, AnswerIsExplainedInWords) {
    struct Case {
        const char* word1;
        const char* word2;
        const char* command;
        const char* floatValue;
    };
    // Word 2 is also read as a 4-byte float: 0x00AB0000 reads as 1.57039e-38, and 0x3FC00000 as
    // 1.5. In FFFFFFFF, bits 30 and 27 are set but change neither the 4-byte length nor group 7.
    const Case cases[] = {
        {"91001000", "00AB0000",
         "写操作，2字节，1号寄存器，10进制起始地址4096，16进制起始地址0x1000，16进制数据值0x00AB000"
         "0，",
         "4字节浮点值1.57039e-38，"},
        {"32000000", "3FC00000",
         "读操作，4字节，2号寄存器，10进制起始地址0，16进制起始地址0x0，16进制数据值0x3FC00000，",
         "4字节浮点值1.5，"},
        // Bit 27 is no part of the group.
        {"FFFFFFFF", "BF800000",
         "写操作，4字节，7号寄存器，10进制起始地址16777215，16进制起始地址0xFFFFFF，"
         "16进制数据值0xBF800000，",
         "4字节浮点值-1，"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word1);
        const RegisterAnswerText text = describeRegisterAnswer(
            QLatin1StringView(c.word1), QLatin1StringView(c.word2), Language::Chinese);
        EXPECT_EQ(text.command, QString::fromUtf8(c.command));
        EXPECT_EQ(text.floatValue, QString::fromUtf8(c.floatValue));
    }
    // The English text joins the decimal and hex address in one phrase, "4096 (0x1000)", rather
    // than naming them separately.
    const RegisterAnswerText english = describeRegisterAnswer(
        QLatin1StringView(cases[0].word1), QLatin1StringView(cases[0].word2), Language::English);
    EXPECT_EQ(english.command,
              QStringLiteral("Write, 2 bytes, register group 1, start address 4096 (0x1000), "
                             "value 0x00AB0000, "));
    EXPECT_EQ(english.floatValue, QStringLiteral("as a 4-byte float 1.57039e-38, "));
}

}  // namespace
}  // namespace bms
