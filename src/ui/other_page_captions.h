#pragma once

#include "controls/caption_table.h"

namespace bms {

// Adds the captions of the window-opening buttons of page "Other" to the main window's table.
void addOtherPageCaptions(CaptionTable& table);

}  // namespace bms
