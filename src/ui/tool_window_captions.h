#pragma once

// Caption tables of the trend window, the cell chart, the parameter backup window and the change
// journal window.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& trendsCaptions();
const CaptionTable& cellChartCaptions();
const CaptionTable& parameterBackupCaptions();
const CaptionTable& changeJournalCaptions();

}  // namespace bms
