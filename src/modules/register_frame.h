#pragma once

// The register frame every module on the BMC's CAN bus speaks. Word 1 carries the operation
// byte (bit 7 write or acknowledgement, bits 4-5 the value size code, bits 0-3 the block) and
// the 24-bit register address; word 2 carries the value, left-aligned, "00" after it.

#include <QLatin1StringView>
#include <QString>

#include <cstdint>

namespace bms {

struct CanFrame;

enum class ValueKind : quint8 {
    Byte,       // one byte
    Word16,     // two bytes
    Word32,     // four bytes, unsigned
    Single,     // four bytes, IEEE-754 single
    ByteCodes,  // four one-byte codes, kept as text
};

int valueBytes(ValueKind kind);

// Operation byte of a read: plain ("02") or carrying the four-byte size code ("34").
enum class ReadForm : quint8 { Plain, Sized };

QString readWord1(ReadForm form, int block, std::uint32_t address);
QString writeWord1(ValueKind kind, int block, std::uint32_t address);

// A reply as the classification sees it: the size code is not looked at.
struct RegisterReply {
    int block = -1;  // the block digit; -1 when it is not a hex digit
    bool acknowledgement = false;
    std::uint32_t address = 0;
};

RegisterReply classifyReply(QLatin1StringView word1);

// Word 2 of a write of an integer: its low bytes, left-aligned, "00" after them.
QString integerWord(ValueKind kind, std::int64_t value);

// The value of a value reply as a number (ByteCodes: the first code).
double replyValue(ValueKind kind, QLatin1StringView word2);

}  // namespace bms
