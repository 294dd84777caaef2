#pragma once

// What the tool's demo runs: a simulated BMC with every device fitted, so that every window
// has something to show and every read an answer.

#include "sim_options.h"

namespace bms::sim {

SimOptions demoOptions();

}  // namespace bms::sim
