#pragma once

// The damaged lines sent in place of good ones for fault injection. Each stays a complete line
// ending in CR LF, so that only its content is wrong.

#include <QByteArray>

#include <cstdint>

namespace bms::sim {

enum class Malformation {
    ShortDataWords,  // data words cut to 4 hex digits (lines without data words: as Garbage)
    ForeignBmc,      // field 2 names another BMC
    Garbage,         // not a gateway line at all
};
inline constexpr int kMalformationCount = 3;

QByteArray malformedLine(const QByteArray& line, Malformation kind, std::uint32_t bmcNumber);

}  // namespace bms::sim
