/*
 * Simulates the AC meter module from the simulated pack's state and answers two request ids. A
 * write of an item code to the trigger id returns that code's reading group, built by group() from
 * the phase, frequency and energy helpers. Settings requests go to a register store, which also
 * holds the voltage and current ratios and the report list. After each poll, reports() reads that
 * list back and sends the named groups. The three handlers share one module object, which
 * installAcMeter creates.
 */
#include "ac_meter.h"

#include "core/codecs.h"
#include "telemetry_frames.h"

#include <cmath>
#include <memory>

namespace bms::sim {

namespace {

// The report list is five block-2 registers at addresses 22, 26, 30, 34 and 38. Each holds four
// two-digit item codes.
constexpr std::uint32_t kReportList = 22;
constexpr int kReportRegisters = 5;
// Block-2 addresses of the voltage and current ratios; multiplier() is their product.
constexpr std::uint32_t kVoltageRatio = 6;
constexpr std::uint32_t kCurrentRatio = 10;

ReplyFrame reading(std::uint32_t address, const QString& word2) {
    return {hex8(AcMeterModule::kReadingReply), QStringLiteral("330000") + hex2(address), word2};
}

}  // namespace

AcMeterModule::AcMeterModule(const PackModel& pack) : pack_(pack) {
    settings_.set(1, 0, hex8(30000 + 102));
    settings_.set(2, 0, QStringLiteral("00000000"));
    settings_.set(2, 4, QStringLiteral("02580000"));  // polls the meter every 600 ms
    settings_.set(2, kVoltageRatio, floatWord(1.0f));
    settings_.set(2, kCurrentRatio, floatWord(1.0f));
    settings_.set(2, 20, QStringLiteral("03000000"));  // 4800 baud
    settings_.set(2, 21, QStringLiteral("FF000000"));  // no priority item
    // Every report list slot starts as FF, so reports() sends nothing until the list is written.
    for (int i = 0; i < kReportRegisters; ++i)
        settings_.set(2, kReportList + 4 * std::uint32_t(i), QStringLiteral("FFFFFFFF"));
}

// The mains moves slowly with the pack's clock; the load follows the pack current.
float AcMeterModule::phaseVoltage(int phase) const {
    // The voltage is 230 V plus or minus 2 V on a sine with a 7 s time scale, each phase offset by
    // one radian.
    const double t = double(pack_.runMilliseconds()) / 1000;
    return float(230.0 + 2.0 * std::sin(t / 7 + phase));
}

float AcMeterModule::phaseCurrent(int phase) const {
    // The current is a third of the pack's current, whatever its sign, plus 0.5 A per phase. For
    // example, −30 A gives 10.5, 11 and 11.5 A.
    return float(std::fabs(pack_.current()) / 3 + 0.5 * (phase + 1));
}

float AcMeterModule::frequency() const {
    return float(50.0 + 0.03 * std::sin(double(pack_.runMilliseconds()) / 5000));
}

float AcMeterModule::multiplier() const {
    return hexToFloat(settings_.word(2, kVoltageRatio)) *
           hexToFloat(settings_.word(2, kCurrentRatio));
}

// The counts are in 0.01 kWh, and the conversion truncates. For example, 2.5 kWh charged gives a
// forward count of 123456 + 250 = 123706, or 1237.06 kWh.
std::uint32_t AcMeterModule::energyRaw(int which) const {
    const auto forward = std::uint32_t(123456 + pack_.chargedKwh() * 100);
    const auto reverse = std::uint32_t(65432 + pack_.dischargedKwh() * 100);
    return which == 0 ? forward : which == 1 ? reverse : forward + reverse;
}

QList<ReplyFrame> AcMeterModule::group(int code) const {
    QList<ReplyFrame> frames;
    switch (code) {
        case 0x00: {
            float total = 0;
            for (int phase = 0; phase < 3; ++phase) {
                const float power = phaseVoltage(phase) * phaseCurrent(phase);
                total += power;
                frames.append(reading(0x04 + 4 * std::uint32_t(phase), floatWord(power)));
            }
            // The total is known only after the phase loop, so it is prepended to lead the group
            // at address 0x00; the phases follow at 0x04, 0x08 and 0x0C.
            frames.prepend(reading(0x00, floatWord(total)));
            break;
        }
        case 0x01:
        case 0x02:
            for (int phase = 0; phase < 3; ++phase) {
                // Voltages go to 0x10, 0x14 and 0x18; currents go to 0x1C, 0x20 and 0x24.
                const std::uint32_t first = code == 0x01 ? 0x10 : 0x1C;
                const float value = code == 0x01 ? phaseVoltage(phase) : phaseCurrent(phase);
                frames.append(reading(first + 4 * std::uint32_t(phase), floatWord(value)));
            }
            break;
        case 0x03:
            frames.append(reading(0x28, floatWord(frequency())));
            break;
        case 0x14:
        case 0x15:
        case 0x16: {
            // Codes 0x14 to 0x16 map to energy 0 to 2. The multiplier at 0x2C comes first, then
            // the raw count, sent as an integer rather than a float, at 0x30, 0x34 or 0x38.
            const int which = code - 0x14;
            frames.append(reading(0x2C, floatWord(multiplier())));
            frames.append(reading(0x30 + 4 * std::uint32_t(which), hex8(energyRaw(which))));
            break;
        }
        default:
            break;
    }
    return frames;
}

QList<ReplyFrame> AcMeterModule::answerTrigger(const CanRequest& request) const {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    // Anything other than a write to block 0, address 0 gets no reply.
    if (!parsed || !parsed->write || parsed->block != 0 || parsed->address != 0) return {};
    // The item code is the first byte of word2; for example, "14000000" asks for group 0x14.
    return group(int(hexToInt(parsed->word2.left(2))));
}

QList<ReplyFrame> AcMeterModule::answerSettings(const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    if (!parsed) return {};
    return {settings_.answer(*parsed, kSettingsReply)};
}

QList<ReplyFrame> AcMeterModule::reports() const {
    QList<ReplyFrame> frames;
    for (int i = 0; i < kReportRegisters; ++i) {
        const QString codes = settings_.word(2, kReportList + 4 * std::uint32_t(i));
        for (int slot = 0; slot < 4; ++slot) {
            const QString code = codes.mid(2 * slot, 2);
            // A code that is not FF but names no group still yields nothing, because group()
            // returns an empty list.
            if (code != QLatin1StringView("FF")) frames.append(group(int(hexToInt(code))));
        }
    }
    return frames;
}

void installAcMeter(BmcResponder& responder, const PackModel& pack) {
    // Shared by all three handlers, so the module outlives none of them. The pack is held by
    // reference and must outlive the handlers.
    auto module = std::make_shared<AcMeterModule>(pack);
    responder.setHandler(AcMeterModule::kSettingsRequest, [module](const CanRequest& request) {
        return module->answerSettings(request);
    });
    responder.setHandler(AcMeterModule::kTriggerRequest, [module](const CanRequest& request) {
        return module->answerTrigger(request);
    });
    responder.addPollFollower([module] { return module->reports(); });
}

}  // namespace bms::sim
