#pragma once

// Caption tables of the two factory windows: factory calibration and BIC calibration.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& factoryCalibrationCaptions();
const CaptionTable& bicCalibrationCaptions();

}  // namespace bms
