#pragma once

// What the simulated BMC raises besides its measurements: the fault and warning bits of
// 09A10005 and the status of a heating and cooling module, which the BMC relays unasked in
// 09A1FE0F after its summary frames when such a module is fitted. Both follow a schedule drawn
// from the pack's seed over the pack's run time, so a seed and a run reproduce them, unless
// they are forced (a test, or an engineer trying the lamps).
//
// The BMC also acknowledges the retry-start command (09A0001E with byte 0 = 01) on 09A1001F.

#include "gateway_text.h"
#include "pack_model.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace bms::sim {

class BmcResponder;

// Bits of the module status byte.
inline constexpr std::uint8_t kThermalFault = 0x01;
inline constexpr std::uint8_t kThermalCooling = 0x02;
inline constexpr std::uint8_t kThermalHeating = 0x04;

class BmcAlarms {
public:
    explicit BmcAlarms(const PackModel& pack) : pack_(pack) {}

    // Byte 0 of 09A10005 (the faults) in the high byte, byte 1 (the warnings) in the low byte.
    std::uint16_t faultWord() const;
    // Nothing: back to the schedule.
    void forceFaultWord(std::optional<std::uint16_t> word) { forcedFaultWord_ = word; }

    std::uint8_t thermalStatus() const;
    void forceThermalStatus(std::optional<std::uint8_t> status) { forcedThermalStatus_ = status; }
    // 09A1FE0F while the pack has a heating and cooling module, nothing otherwise.
    QList<ReplyFrame> thermalFrames() const;

private:
    const PackModel& pack_;
    std::optional<std::uint16_t> forcedFaultWord_;
    std::optional<std::uint8_t> forcedThermalStatus_;
};

// Answers the retry-start command.
void addRetryStartHandler(BmcResponder& responder);

}  // namespace bms::sim
