#pragma once

// The texts of the pack summary values whose wording depends on their size or state.

#include <QString>

#include <cstdint>

#include "controls/display_language.h"

namespace bms {

// A current in A: three decimals in kA from 1000 A on, in A below ("-1.500kA", "12.500A").
QString currentText(double amperes);
// A power in W: three decimals in the largest of GW, MW, kW and W that it reaches.
QString powerText(double watts);
// The auxiliary supply byte b stands for (b + 65) / 10 V; shown from 8 V to 30 V, outside that
// range as "<8V" or ">30V".
QString supplyVoltageText(int raw);
// The charge or discharge time estimate: bits 0-13 minutes, bit 14 valid, bit 15 charging.
QString timeEstimateText(std::uint16_t field, Language language);

}  // namespace bms
