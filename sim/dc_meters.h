#pragma once

// The DC energy meters 0..14 on the simulated BMC's CAN bus. Meter n answers its readings and
// counters (block 4) on 09A210C0 + n with replies on 09A210D0 + n: voltage and current follow
// the pack, the energy totals count what the pack charged and discharged, written totals and
// sub-total baselines are kept. The settings and calibration registers behind the fixed
// 09A210CF (replies 09A210DF) belong to the lowest fitted meter, whose zero offsets shift its
// readings.

#include "bmc_responder.h"
#include "module_register_store.h"
#include "pack_model.h"

#include <QList>

#include <array>
#include <cstdint>

namespace bms::sim {

class DcMeterBank {
public:
    static constexpr int kMeters = 15;
    static constexpr std::uint32_t kReadingRequest = 0x09A210C0;
    static constexpr std::uint32_t kSettingsRequest = 0x09A210CF;
    static constexpr std::uint32_t kReplyOffset = 0x10;

    DcMeterBank(const PackModel& pack, std::uint16_t fitted);

    bool fitted(int meter) const { return fitted_ >> meter & 1u; }
    // The meter that answers the settings identifier; -1 when none is fitted.
    int settingsMeter() const;

    // Answers of fitted meters only; none for a malformed request.
    QList<ReplyFrame> answerReadings(int meter, const CanRequest& request);
    QList<ReplyFrame> answerSettings(const CanRequest& request);

    float voltage(int meter) const;
    float current(int meter) const;
    double forwardTotalKwh(int meter) const;
    double reverseTotalKwh(int meter) const;

private:
    struct Meter {
        double forwardOffsetKwh = 0;
        double reverseOffsetKwh = 0;
        ModuleRegisterStore baselines;
    };

    double share(int meter) const { return 1.0 / (meter + 1); }
    QString readingWord(int meter, std::uint32_t address) const;
    void writeTotal(int meter, std::uint32_t address, const QString& word2);

    const PackModel& pack_;
    std::uint16_t fitted_;
    std::array<Meter, kMeters> meters_;
    ModuleRegisterStore settings_;
};

void installDcMeters(BmcResponder& responder, const PackModel& pack, std::uint16_t fitted);

}  // namespace bms::sim
