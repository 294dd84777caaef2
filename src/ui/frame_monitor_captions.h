#pragma once

// Caption table of the frame monitor with its register page.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& frameMonitorCaptions();

}  // namespace bms
