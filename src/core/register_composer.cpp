/*
 * Checks what the engineer typed into the register composer and turns it into the three hex texts
 * of one frame. It also formats the log line for the result and explains an answer's command word.
 * composeRegisterFrame runs every check instead of stopping at the first, so one send reports all
 * problems at once. It fills data word 2 through checkedValueDigits and takes the address from
 * checkedStartAddress. It packs the command word only when no problem was recorded.
 * describeRegisterAnswer reads the same bit layout back out of a received command word.
 */
#include "core/register_composer.h"

#include <cmath>

#include "controls/run_time_texts.h"
#include "core/codecs.h"

namespace bms {
namespace {

constexpr std::int64_t kMaxStartAddress = 0xFFFFFF;  // bits 0-23 of the command word
constexpr int kMaxHexAddressDigits = 6;
constexpr int kWriteIndex = 1;  // index 0 reads
constexpr int kMaxLengthIndex = 3;
// Bits 24-26 hold the group, so three bits allow groups 0 to 7.
constexpr int kMaxGroupIndex = 7;

constexpr const char* kBadIdentifier = "输入正确的CANID,";
constexpr const char* kBadGroup = "选择正确的寄存器组号,";
constexpr const char* kBadLength = "选择正确的读写长度,";
constexpr const char* kBadOperation = "选择正确的读写标志,";
constexpr const char* kBadHexAddress = "输入正确16进制起始地址,";
constexpr const char* kBadDecimalAddress = "输入正确的10进制起始地址,";
constexpr const char* kAddressOutOfRange = "起始地址超出范围,";
constexpr const char* kEmptyField = "CANID、或起始地址、或写入数据值不能为空,";
constexpr const char* kValueDoesNotFit = "写入数据值是否对应写入长度、且是否正确,";
constexpr const char* kNotAFloat = "写入数据值不是规范的浮点数（小数）,";

// Messages are appended in call order, so the log lists problems in the order composeRegisterFrame
// checks them.
void fail(QStringList& problems, const char* message) {
    problems.append(QString::fromUtf8(message));
}

bool inRange(int index, int last) {
    return index >= 0 && index <= last;
}

// An empty address has the empty-field message of its own and is not checked here.
std::int64_t checkedStartAddress(const RegisterRequestInput& input, QStringList& problems) {
    const QString& text = input.startAddress;
    if (text.isEmpty()) return 0;
    if (input.addressBase == AddressBase::Hex) {
        if (!isHexText(text)) {
            fail(problems, kBadHexAddress);
            return 0;
        }
        // Six hex digits reach at most 0xFFFFFF, so no value check follows. A longer text is
        // refused even when it is only leading zeros, as with "0000001".
        if (text.size() > kMaxHexAddressDigits) {
            fail(problems, kAddressOutOfRange);
            return 0;
        }
        return hexToInt(text);
    }
    if (!isUnsignedInteger(text)) {
        fail(problems, kBadDecimalAddress);
        return 0;
    }
    const std::optional<std::int64_t> value = parseCheckedInt(text);
    // A parse that yields no value and a value above 0xFFFFFF (e.g. 16777216) get the same
    // out-of-range message.
    if (!value || *value > kMaxStartAddress) {
        fail(problems, kAddressOutOfRange);
        return 0;
    }
    return *value;
}

// The value's bytes as hex digits, most significant first; the caller adds the filler.
QString checkedValueDigits(const RegisterRequestInput& input, int bytes, QStringList& problems) {
    const QString& text = input.value;
    // For example, 2 bytes give 4 hex digits and 16 bits.
    const int digits = 2 * bytes;
    const int bits = 8 * bytes;
    switch (input.valueType) {
        case RegisterValueType::Hex:
            // Hex text is upper-cased and zero-padded on the left, so "a" at 2 bytes becomes
            // "000A". Text longer than the length allows falls through to kValueDoesNotFit.
            if (isHexText(text) && text.size() <= digits)
                return padLeftZeros(text.toUpper(), digits);
            break;
        case RegisterValueType::Signed: {
            const auto value = isSignedInteger(text) ? parseCheckedInt(text) : std::nullopt;
            // The signed range is -limit to limit-1: for 1 byte that is -128..127, for 4 bytes
            // -2147483648..2147483647. Only the low `digits` characters of hex8's text are kept.
            const std::int64_t limit = std::int64_t{1} << (bits - 1);
            if (value && *value >= -limit && *value < limit) return hex8(*value).right(digits);
            break;
        }
        case RegisterValueType::Unsigned: {
            const auto value = isUnsignedInteger(text) ? parseCheckedInt(text) : std::nullopt;
            // An unsigned value must be below 2^bits, e.g. below 65536 for 2 bytes.
            if (value && *value < (std::int64_t{1} << bits)) return hex8(*value).right(digits);
            break;
        }
        case RegisterValueType::Float:
            // A float needs exactly 4 bytes; at any other length this falls through to
            // kValueDoesNotFit.
            if (bytes != 4) break;
            if (isDecimalNumber(text) && std::isfinite(parseSingle(text))) return floatToHex8(text);
            // An unparsable or non-finite float gets its own message, and returning here keeps the
            // generic kValueDoesNotFit from being added as well.
            fail(problems, kNotAFloat);
            return {};
    }
    fail(problems, kValueDoesNotFit);
    return {};
}

}  // namespace

std::optional<std::uint32_t> canIdentifierOf(const QString& text) {
    // Takes 1 to 8 hex digits, then the 29-bit limit applies, so "20000000" is refused while
    // "1FFFFFFF" is accepted.
    if (text.isEmpty() || text.size() > 8 || !isHexText(text)) return std::nullopt;
    const auto value = static_cast<std::uint32_t>(hexToInt(text));
    if (value > kMaxCanIdentifier) return std::nullopt;
    return value;
}

ComposedRegisterFrame composeRegisterFrame(const RegisterRequestInput& input) {
    ComposedRegisterFrame frame;
    QStringList& problems = frame.problems;

    const std::optional<std::uint32_t> id = canIdentifierOf(input.id);
    // An empty identifier is reported once, by the empty-field check below, not also as a bad
    // identifier.
    if (!id && !input.id.isEmpty()) fail(problems, kBadIdentifier);
    if (!inRange(input.groupIndex, kMaxGroupIndex)) fail(problems, kBadGroup);
    if (!inRange(input.lengthIndex, kMaxLengthIndex)) fail(problems, kBadLength);
    if (!inRange(input.operationIndex, kWriteIndex)) fail(problems, kBadOperation);
    // The address is checked for reads as well as writes.
    const std::int64_t address = checkedStartAddress(input, problems);

    // A read carries no value, so only a write needs one.
    const bool write = input.operationIndex == kWriteIndex;
    if (input.id.isEmpty() || input.startAddress.isEmpty() || (write && input.value.isEmpty()))
        fail(problems, kEmptyField);

    frame.word2 = QStringLiteral("00000000");
    // The value is parsed only for a write with a valid length index, because the byte count comes
    // from that index. A read keeps "00000000" even when a value is typed.
    if (write && !input.value.isEmpty() && inRange(input.lengthIndex, kMaxLengthIndex)) {
        const int bytes = input.lengthIndex + 1;
        const QString digits = checkedValueDigits(input, bytes, problems);
        // The value is left-aligned with "0" filler: 2 bytes "12AB" become "12AB0000".
        if (!digits.isEmpty()) frame.word2 = digits + QString(8 - 2 * bytes, u'0');
    }
    // Any missing or bad identifier or out-of-range index has added a problem by now, so past this
    // point id holds a value and every index fits its bit field.
    if (!frame.ok()) return frame;

    // Worked example: a write, lengthIndex 3, group 2 and address 0x100 give 0x80000000 |
    // 0x30000000 | 0x02000000 | 0x100 = 0xB2000100.
    const std::uint32_t command = (write ? 0x80000000u : 0u) |
                                  std::uint32_t(input.lengthIndex) << 28 |
                                  std::uint32_t(input.groupIndex) << 24 | std::uint32_t(address);
    frame.id = hex8(*id);
    frame.word1 = hex8(command);
    return frame;
}

QString composerLogLine(const ComposedRegisterFrame& frame, Language language) {
    if (frame.ok())
        return translated("发送报文：%1,%2,%3,", language).arg(frame.id, frame.word1, frame.word2);
    QString line;
    // Each message already ends in a comma, so they concatenate without separators.
    for (const QString& problem : frame.problems) line += translated(problem, language);
    return line + translated("输入信息有误,", language);
}

RegisterAnswerText describeRegisterAnswer(QLatin1StringView word1, QLatin1StringView word2,
                                          Language language) {
    // This undoes the packing in composeRegisterFrame. 0xB2000100 reads back as a write of 4
    // bytes, group 2, address 256 (hex 100). Word 2 is shown as a float whatever the length.
    const auto command = static_cast<std::uint32_t>(hexToInt(word1));
    const bool write = command & 0x80000000u;
    const int bytes = int(command >> 28 & 0x3) + 1;
    const int group = int(command >> 24 & 0x7);
    const std::uint32_t address = command & 0xFFFFFF;
    return {
        translated("%1%2字节，%3号寄存器，10进制起始地址%4，16进制起始地址0x%5，16进制数据值0x%6，",
                   language)
            .arg(translated(write ? "写操作，" : "读操作，", language))
            .arg(bytes)
            .arg(group)
            .arg(address)
            .arg(QString::number(address, 16).toUpper(), QString(word2)),
        translated("4字节浮点值%1，", language).arg(numberToText(hexToFloat(word2))),
    };
}

}  // namespace bms
