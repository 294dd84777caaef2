#pragma once

// Which devices hang on the simulated BMC's CAN bus besides the battery.

#include <cstdint>

namespace bms::sim {

struct FittedModules {
    std::uint16_t dcMeters = 0x7FFF;  // bit n: DC energy meter n (0..14) answers
    bool acMeter = true;              // the AC meter module with its meter 0
    // One each of PCS, EMS, MPPT, charging module, parallel unit and insulation monitor. Off
    // unless asked for: their status frames follow every status poll.
    bool powerDevices = false;
};

}  // namespace bms::sim
