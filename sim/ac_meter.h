#pragma once

// The AC meter module on the simulated BMC's CAN bus and its meter 0. Writing an item code to
// block 0, address 0 of 09A21020 asks for a reading group, which comes back on 09A21030 as
// block 3 value replies (operation byte 33): power, phase voltages, phase currents, frequency,
// and the three energy totals each after the energy multiplier. The settings behind 09A2102F
// (replies 09A2103F) are stored and acknowledged; the groups named in the report list are
// sent after every status poll, unasked.

#include "bmc_responder.h"
#include "module_register_store.h"
#include "pack_model.h"

#include <QList>

#include <cstdint>

namespace bms::sim {

class AcMeterModule {
public:
    static constexpr std::uint32_t kTriggerRequest = 0x09A21020;
    static constexpr std::uint32_t kReadingReply = 0x09A21030;
    static constexpr std::uint32_t kSettingsRequest = 0x09A2102F;
    static constexpr std::uint32_t kSettingsReply = 0x09A2103F;

    explicit AcMeterModule(const PackModel& pack);

    QList<ReplyFrame> answerSettings(const CanRequest& request);
    QList<ReplyFrame> answerTrigger(const CanRequest& request) const;
    // The frames of one reading group (item codes 00-03, 14-16); none for another code.
    QList<ReplyFrame> group(int code) const;
    // The groups of the report list, in list order.
    QList<ReplyFrame> reports() const;

    float phaseVoltage(int phase) const;  // 0 A, 1 B, 2 C
    float phaseCurrent(int phase) const;
    float frequency() const;
    float multiplier() const;
    std::uint32_t energyRaw(int which) const;  // 0 forward, 1 reverse, 2 combined; 0.01 kWh

private:
    const PackModel& pack_;
    ModuleRegisterStore settings_;
};

void installAcMeter(BmcResponder& responder, const PackModel& pack);

}  // namespace bms::sim
