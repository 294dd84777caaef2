/*
 * Builds word 1 of register requests and decodes the parts of replies. Every word 1 is the
 * operation byte as two hex digits followed by the low 24 bits of the address as six. The
 * operation byte joins the write flag, the size code taken from the value kind, and the block.
 */
#include "modules/register_frame.h"

#include "core/codecs.h"

namespace bms {
namespace {

constexpr int kWriteFlag = 0x80;

// The byte count goes into bits 4-5: one byte gives 0, two bytes give 1, four bytes give 3.
int sizeCode(ValueKind kind) {
    switch (valueBytes(kind)) {
        case 1:
            return 0;
        case 2:
            return 1;
        default:
            return 3;
    }
}

// right(6) keeps the low 24 bits, so an address above 0xFFFFFF loses its top byte.
QString word1Of(int operation, std::uint32_t address) {
    return hex2(operation) + hex8(address).right(6);
}

}  // namespace

int valueBytes(ValueKind kind) {
    switch (kind) {
        case ValueKind::Byte:
            return 1;
        case ValueKind::Word16:
            return 2;
        case ValueKind::Word32:
        case ValueKind::Single:
        case ValueKind::ByteCodes:
            return 4;
    }
    return 4;
}

QString readWord1(ReadForm form, int block, std::uint32_t address) {
    // A sized read of block 4 is 3 << 4 | 4 = 0x34. A plain read of block 2 is 0x02.
    const int size = form == ReadForm::Sized ? sizeCode(ValueKind::Word32) << 4 : 0;
    return word1Of(size | block, address);
}

QString writeWord1(ValueKind kind, int block, std::uint32_t address) {
    // A Word16 write to block 1 gives 0x80 | 1 << 4 | 1 = 0x91.
    return word1Of(kWriteFlag | sizeCode(kind) << 4 | block, address);
}

QString integerWord(ValueKind kind, std::int64_t value) {
    const int digits = 2 * valueBytes(kind);
    // For Word16 and value 0x1234, hex8 gives "00001234". right(4) keeps "1234", and four zeros
    // follow, giving "12340000".
    return hex8(value).right(digits) + QString(8 - digits, u'0');
}

RegisterReply classifyReply(QLatin1StringView word1) {
    RegisterReply reply;
    const QLatin1StringView blockDigit = word1.sliced(1, 1);
    // Only the block digit is checked as hex. The other fields are parsed as they come.
    reply.block = isHexText(blockDigit) ? int(hexToInt(blockDigit)) : -1;
    // The first character's top bit is bit 7 of the operation byte.
    reply.acknowledgement = hexToInt(word1.sliced(0, 1)) & 0x8;
    reply.address = std::uint32_t(hexToInt(word1.sliced(2, 6)));
    return reply;
}

double replyValue(ValueKind kind, QLatin1StringView word2) {
    switch (kind) {
        case ValueKind::Byte:
        case ValueKind::ByteCodes:
            // ByteCodes is decoded from its first code only.
            return double(hexToInt(word2.sliced(0, 2)));
        case ValueKind::Word16:
            return double(hexToInt(word2.sliced(0, 4)));
        case ValueKind::Word32:
            return double(hexToInt(word2));
        case ValueKind::Single:
            return double(hexToFloat(word2));
    }
    return 0;
}

}  // namespace bms
