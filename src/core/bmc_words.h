#pragma once

// Words that the BMC's requests and answers share across many tables and windows.

#include <QLatin1StringView>

namespace bms {

// The status byte of an acknowledgement when the BMC accepted a write.
inline constexpr QLatin1StringView kAcceptedStatus{"AA"};
// A word that carries nothing, such as the second word of most requests.
inline constexpr char kUnusedWord[] = "FFFFFFFF";

}  // namespace bms
