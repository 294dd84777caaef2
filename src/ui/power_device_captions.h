#pragma once

// Caption tables of the power device windows: PCS, EMS, MPPT, charging module, parallel unit,
// heating and cooling module and insulation monitor.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& pcsCaptions();
const CaptionTable& emsCaptions();
const CaptionTable& mpptCaptions();
const CaptionTable& chargerModuleCaptions();
const CaptionTable& parallelUnitCaptions();
const CaptionTable& thermalModuleCaptions();
const CaptionTable& insulationCaptions();

}  // namespace bms
