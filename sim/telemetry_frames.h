#pragma once

// The frames in which the BMC reports the pack: the six summary frames it sends for a status
// poll and the answers to the on-demand reads of the running-information page.

#include "gateway_text.h"
#include "pack_model.h"

#include <QList>

namespace bms::sim {

// A data word carrying a 32-bit single.
QString floatWord(float value);

// 09A10001 to 09A10006, in this order; 09A10005 starts with the fault and warning bytes.
QList<ReplyFrame> summaryFrames(const PackModel& pack, std::uint16_t faultWord);

ReplyFrame firmwareVersionFrame(const PackModel& pack);   // 09A10013
ReplyFrame remainingEnergyFrame(const PackModel& pack);   // 09A10021
ReplyFrame extremePositionsFrame(const PackModel& pack);  // 09A10043
ReplyFrame boardExtremesFrame(const PackModel& pack);     // 09A10045

}  // namespace bms::sim
