#pragma once

// Installs the two factory windows, which the main window opens only in factory mode: their
// factories and decoders, and the state they share, which the main window owns from here on.

namespace bms {

class MainContext;
class PlausibilityGuard;
struct FactoryMode;

// `mode` must live as long as the main window; the pre-calibrations ask `plausibility` before
// they save the parameter rows.
void installFactoryWindows(MainContext& main, const FactoryMode& mode,
                           PlausibilityGuard& plausibility);

}  // namespace bms
