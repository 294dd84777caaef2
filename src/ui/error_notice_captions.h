#pragma once

// Caption table of the error notice.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& errorNoticeCaptions();

}  // namespace bms
