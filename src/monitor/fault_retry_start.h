#pragma once

// Page "控制": the command that makes the BMS leave its fault state (09A0001E byte 0 = 01),
// confirmed with the confirmation code, and its answer on 09A1001F.

namespace bms {

class MainContext;

void installRetryStart(MainContext& window);

}  // namespace bms
