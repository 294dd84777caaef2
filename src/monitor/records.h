#pragma once

// Page "数据记录": reading the BMC's running-time and energy counters and clearing the
// resettable subtotals, confirmed with the confirmation code.

namespace bms {

class MainContext;

void installRecords(MainContext& window);

}  // namespace bms
