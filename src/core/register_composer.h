#pragma once

// The register frame composer of the frame monitor: builds one read or write frame of the
// devices' own register protocol from what the engineer typed, and explains the answers to
// it. Pure functions over texts, independent of any window.
//
// Data word 1 is the command word: bit 31 write (1) or read (0), bits 28-29 the length in
// bytes minus 1, bits 24-26 the register group, bits 0-23 the start address. Data word 2 of a
// write carries the value left-aligned, its bytes first and "00" filler after them; a read
// sends "00000000".

#include <QLatin1StringView>
#include <QString>

#include <QStringList>

#include <cstdint>
#include <optional>

#include "controls/display_language.h"

namespace bms {

enum class AddressBase { Hex, Decimal };
enum class RegisterValueType { Hex, Signed, Unsigned, Float };

// What the composer's controls hold; the three indexes are the combo boxes' current items.
struct RegisterRequestInput {
    QString id;
    int operationIndex = 0;  // 0 read, 1 write
    int lengthIndex = 0;     // length in bytes minus 1
    int groupIndex = 0;
    QString startAddress;
    AddressBase addressBase = AddressBase::Hex;
    QString value;
    RegisterValueType valueType = RegisterValueType::Hex;
};

struct ComposedRegisterFrame {
    QStringList problems;  // the Chinese message of each failed check, each ending in ","
    QString id;            // 8 upper-case hex digits, like both words
    QString word1;
    QString word2;
    bool ok() const { return problems.isEmpty(); }
};

ComposedRegisterFrame composeRegisterFrame(const RegisterRequestInput& input);

// The composer log line for a composed frame in `language`, without line end: the frame that
// is sent, or the problems followed by "输入信息有误,".
QString composerLogLine(const ComposedRegisterFrame& frame, Language language);

// The identifier typed into an identifier box: 1 to 8 hex digits of a 29-bit identifier.
inline constexpr std::uint32_t kMaxCanIdentifier = 0x1FFFFFFF;
std::optional<std::uint32_t> canIdentifierOf(const QString& text);

// The two explanation lines of an answer: the command word in words, and data word 2 read as
// a 4-byte float.
struct RegisterAnswerText {
    QString command;
    QString floatValue;
};
RegisterAnswerText describeRegisterAnswer(QLatin1StringView word1, QLatin1StringView word2,
                                          Language language);

}  // namespace bms
