#pragma once

// The fault indication of the running pages: the fault and warning lamps fed by the summary
// frame 09A10005, the heating and cooling module's panel, the blink timer that turns both
// into flashing lamps (and flashes the hint of the parameter pages), and the retry-start
// command on page "控制".

namespace bms {

class MainContext;

void installFaultLamps(MainContext& window);

}  // namespace bms
