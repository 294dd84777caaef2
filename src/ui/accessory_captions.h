#pragma once

// Caption tables of the accessory windows that follow the display language.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& switchControlCaptions();
const CaptionTable& environmentCaptions();
const CaptionTable& locationCaptions();

}  // namespace bms
