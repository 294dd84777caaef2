#pragma once

// Caption tables of the DC and the AC energy meter windows.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& dcMeterCaptions();
const CaptionTable& acMeterCaptions();

}  // namespace bms
