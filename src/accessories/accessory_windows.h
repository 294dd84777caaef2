#pragma once

// Installs the accessory windows: their factories, their decoders and the state they keep
// while closed, which the main window owns from here on.

namespace bms {

class MainContext;

void installAccessoryWindows(MainContext& main);

}  // namespace bms
