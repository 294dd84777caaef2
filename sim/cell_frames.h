#pragma once

// The cells of one BIC as the BMC reports them: the tool asks with "09A010" + BIC and the BMC
// answers seven frames "09A11" + message (1-7) + BIC. Message 1 carries the cell and sensor
// counts, the balancing bits, the board temperature and one of the two channel masks;
// messages 2-5 the voltages of cells 1-16, four each; messages 6-7 the temperatures of
// sensors 1-8, four each. A BIC reports at most 16 cells and 8 sensors.

#include "bmc_responder.h"
#include "gateway_text.h"
#include "pack_model.h"

#include <QList>

#include <cstdint>

namespace bms::sim {

inline constexpr int kReportedCells = 16;
inline constexpr int kReportedSensors = 8;
// A cell is bled while it stands at least this far above the lowest unmasked cell of its BIC.
inline constexpr int kBalanceStartMv = 10;

// Message 1 has room for one mask: the BMC sends them in turn, one per request.
enum class ReportedMask { Voltage, Temperature };

// Bit k-1 set: cell k of the BIC is being balanced.
std::uint16_t balancingBits(const PackModel& pack, int bic);

// The seven answer frames for one BIC, message 1 first.
QList<ReplyFrame> cellFrames(const PackModel& pack, int bic, ReportedMask mask);

// Answers the cell request of every BIC of the pack.
void addCellRequests(BmcResponder& responder, const PackModel& pack);

}  // namespace bms::sim
