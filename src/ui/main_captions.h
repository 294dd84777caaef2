#pragma once

#include "controls/caption_table.h"
#include "controls/window_id.h"
#include "core/caption_lookup.h"

namespace bms {

// The caption table of the main window (title and connect button follow their own rules).
const CaptionTable& mainWindowCaptions();
// The caption table of a secondary window; every window of the catalog has one.
const CaptionTable* secondaryWindowCaptions(WindowId id);

// Looks titles and captions up in the caption tables of the main window (named `mainWindow`,
// called "Main window", "主窗口") and of every secondary window.
CaptionLookup captionTablesLookup(const QString& mainWindow);

}  // namespace bms
