#pragma once

#include "controls/caption_table.h"

namespace bms {

// Adds the captions of page "GB/T直流充电" (the page name and the title label excepted) to the
// main window's table.
void addChargingCaptions(CaptionTable& table);

}  // namespace bms
