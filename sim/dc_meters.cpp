/*
 * Simulates up to 15 DC meters whose readings are computed from the PackModel at each request
 * rather than stored. Meter n reports the whole pack voltage, but only 1/(n+1) of the pack current
 * and of the charged and discharged energy. Each energy total is shifted by a per-meter offset,
 * and writes to the totals adjust that offset. installDcMeters builds one bank shared by all its
 * handlers. It registers reading handlers for fitted meters only, and the settings handler only
 * when some meter is fitted.
 */
#include "dc_meters.h"

#include "core/codecs.h"
#include "telemetry_frames.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace bms::sim {

namespace {

// Block 4: readings, then pairs of (fraction in Wh, whole kWh).
constexpr std::uint32_t kVoltage = 0;
constexpr std::uint32_t kCurrent = 4;
constexpr std::uint32_t kForwardTotal = 8;
constexpr std::uint32_t kReverseTotal = 16;
// Forward total: 8 holds the fraction and 12 the whole. Reverse total: 16 and 20. Any other
// block-4 address reads back what was last written there.
constexpr std::uint32_t kFirstBaseline = 24;

// Block 2 of the settings meter.
constexpr std::uint32_t kCurrentZero = 10;
constexpr std::uint32_t kVoltageZero = 18;

struct Halves {
    QString fraction;  // single, Wh
    QString whole;     // unsigned 32-bit, kWh
};

Halves halvesOf(double kwh) {
    // Example: 1000.25 kWh gives a whole of 1000 (000003E8) and a fraction of 250 Wh. The clamp
    // keeps the integer cast within an unsigned 32-bit word.
    const double whole = std::floor(std::clamp(kwh, 0.0, 4294967295.0));
    return {floatWord(float((kwh - whole) * 1000)), hex8(std::int64_t(whole))};
}

}  // namespace

DcMeterBank::DcMeterBank(const PackModel& pack, std::uint16_t fitted)
    : pack_(pack), fitted_(fitted & 0x7FFF) {
    for (int meter = 0; meter < kMeters; ++meter) {
        // Meter 0 starts at 1000.25 kWh forward and 500.5 kWh reverse, meter 1 at 2000.25 and
        // 1000.5, so every meter's totals differ from the start.
        meters_[meter].forwardOffsetKwh = 1000.0 * (meter + 1) + 0.25;
        meters_[meter].reverseOffsetKwh = 500.0 * (meter + 1) + 0.5;
    }
    const int configured = settingsMeter();
    settings_.set(1, 0, hex8(20000 + 101));
    // The first byte names the settings meter. With no meter fitted it reads 0, but answerSettings
    // then answers nothing.
    settings_.set(2, 0, hex2(std::max(configured, 0)) + QStringLiteral("000000"));
    settings_.set(2, 4, QStringLiteral("01000000"));  // report every second
    settings_.set(2, 6, floatWord(2.5f));             // 100 A at 40 A per unit
    settings_.set(2, 10, floatWord(0.0f));
    settings_.set(2, 14, floatWord(81.0f));  // the 400 V range
    settings_.set(2, 18, floatWord(0.0f));
}

int DcMeterBank::settingsMeter() const {
    for (int meter = 0; meter < kMeters; ++meter)
        if (fitted(meter)) return meter;
    return -1;
}

float DcMeterBank::voltage(int meter) const {
    // Only the settings meter adds its voltage-zero register, read back as a float. Other meters
    // report the plain pack voltage.
    const float zero = meter == settingsMeter() ? hexToFloat(settings_.word(2, kVoltageZero)) : 0;
    return float(pack_.packVoltage()) + zero;
}

float DcMeterBank::current(int meter) const {
    const float zero = meter == settingsMeter() ? hexToFloat(settings_.word(2, kCurrentZero)) : 0;
    // Example: with 30 A in the pack, meter 0 reports 30 A and meter 2 reports 10 A.
    return float(pack_.current() * share(meter)) + zero;
}

double DcMeterBank::forwardTotalKwh(int meter) const {
    return meters_[meter].forwardOffsetKwh + pack_.chargedKwh() * share(meter);
}

double DcMeterBank::reverseTotalKwh(int meter) const {
    return meters_[meter].reverseOffsetKwh + pack_.dischargedKwh() * share(meter);
}

QString DcMeterBank::readingWord(int meter, std::uint32_t address) const {
    switch (address) {
        case kVoltage:
            return floatWord(voltage(meter));
        case kCurrent:
            return floatWord(current(meter));
        case kForwardTotal:
        case kForwardTotal + 4:
        case kReverseTotal:
        case kReverseTotal + 4: {
            const bool forward = address < kReverseTotal;
            const Halves halves =
                halvesOf(forward ? forwardTotalKwh(meter) : reverseTotalKwh(meter));
            return address % 8 == 0 ? halves.fraction : halves.whole;
        }
        default:
            return meters_[meter].baselines.word(4, address);
    }
}

// A written half replaces that half of the total the meter counts from now on.
void DcMeterBank::writeTotal(int meter, std::uint32_t address, const QString& word2) {
    const bool forward = address < kReverseTotal;
    const double total = forward ? forwardTotalKwh(meter) : reverseTotalKwh(meter);
    const double oldWhole = std::floor(std::max(total, 0.0));
    // Example: with a total of 1000.25, writing 500.0 Wh to the fraction gives 1000.5, so the
    // offset grows by 0.25. Writing 2000 to the whole gives 2000.25, so the offset grows by 1000.
    // Later charge keeps adding on top through share().
    const double written = address % 8 == 0 ? oldWhole + double(hexToFloat(word2)) / 1000
                                            : double(hexToInt(word2)) + (total - oldWhole);
    double& offset = forward ? meters_[meter].forwardOffsetKwh : meters_[meter].reverseOffsetKwh;
    offset += written - total;
}

QList<ReplyFrame> DcMeterBank::answerReadings(int meter, const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    // Unfitted meters, malformed requests and any block other than 4 get no reply at all.
    if (meter < 0 || meter >= kMeters || !fitted(meter) || !parsed || parsed->block != 4) return {};
    const std::uint32_t replyId = request.id + kReplyOffset;
    if (parsed->write) {
        if (parsed->address >= kForwardTotal && parsed->address < kFirstBaseline)
            writeTotal(meter, parsed->address, parsed->word2);
        else
            meters_[meter].baselines.answer(*parsed, replyId);
        // Every write is acknowledged by echoing both request words, whichever path stored it.
        return {ReplyFrame{hex8(replyId), parsed->word1, parsed->word2}};
    }
    return {ReplyFrame{hex8(replyId), parsed->word1, readingWord(meter, parsed->address)}};
}

QList<ReplyFrame> DcMeterBank::answerSettings(const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    if (settingsMeter() < 0 || !parsed) return {};
    // Every block is passed to the store, which holds blocks 1 and 2 as set in the constructor.
    return {settings_.answer(*parsed, kSettingsRequest + kReplyOffset)};
}

void installDcMeters(BmcResponder& responder, const PackModel& pack, std::uint16_t fitted) {
    // One shared bank keeps written offsets, baselines and settings common to all handlers, and
    // stays alive while any handler does. It still refers to `pack`, which must outlive it.
    auto bank = std::make_shared<DcMeterBank>(pack, fitted);
    for (int meter = 0; meter < DcMeterBank::kMeters; ++meter) {
        if (!bank->fitted(meter)) continue;
        responder.setHandler(DcMeterBank::kReadingRequest + std::uint32_t(meter),
                             [bank, meter](const CanRequest& request) {
                                 return bank->answerReadings(meter, request);
                             });
    }
    if (bank->settingsMeter() >= 0)
        responder.setHandler(DcMeterBank::kSettingsRequest, [bank](const CanRequest& request) {
            return bank->answerSettings(request);
        });
}

}  // namespace bms::sim
