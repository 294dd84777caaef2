#pragma once

#include "controls/caption_table.h"

namespace bms {

// Adds the captions of the parameter pages "允许设定" to "信号" (page names excepted) to the
// main window's table.
void addParameterCaptions(CaptionTable& table);

}  // namespace bms
