#pragma once

#include "controls/caption_table.h"
#include "controls/window_id.h"

namespace bms {

// The caption table of the main window (title and connect button follow their own rules).
const CaptionTable& mainWindowCaptions();
// The caption table of a secondary window; every window of the catalog has one.
const CaptionTable* secondaryWindowCaptions(WindowId id);

}  // namespace bms
