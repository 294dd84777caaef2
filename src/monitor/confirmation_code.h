#pragma once

// Destructive commands (clearing a counter, leaving the fault state) go out only when this
// text stands, exactly, in the edit box beside their button.

#include <QLatin1StringView>

namespace bms {

inline constexpr QLatin1StringView ConfirmationCode{"411"};

}  // namespace bms
