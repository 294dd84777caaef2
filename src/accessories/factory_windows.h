#pragma once

// Installs the two factory windows, which the main window opens only in factory mode: their
// factories and decoders, and the state they share, which the main window owns from here on.

namespace bms {

class MainContext;
struct FactoryMode;

// `mode` must live as long as the main window.
void installFactoryWindows(MainContext& main, const FactoryMode& mode);

}  // namespace bms
