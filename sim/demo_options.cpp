#include "demo_options.h"

namespace bms::sim {

SimOptions demoOptions() {
    SimOptions options;
    options.mode = SimMode::Direct;
    options.pack.thermalModule = true;       // the heating and cooling panel at work
    options.pack.environmentSensors = true;  // and the environment window's readings
    options.modules.dcMeters = 0b11;         // two DC meters, 0 and 1, besides the AC meter
    options.modules.acMeter = true;
    options.modules.powerDevices = true;
    return options;
}

}  // namespace bms::sim
