#include "fault_frames.h"

#include "bmc_responder.h"
#include "core/codecs.h"
#include "sim_random.h"

namespace bms::sim {

namespace {

// Alarms change at most once a spell; the module's mode lasts longer than a fault.
constexpr int kFaultSpellMs = 20'000;
constexpr int kThermalSpellMs = 60'000;
constexpr std::uint64_t kFaultSalt = 0xFA017;
constexpr std::uint64_t kThermalSalt = 0x7E3A1;

constexpr std::uint32_t kRetryStartRequest = 0x09A0001E;

// One draw per spell of the run: the same seed and spell give the same draw.
std::uint64_t spellDraw(const PackModel& pack, int spellMs, std::uint64_t salt) {
    const auto spell = static_cast<std::uint64_t>(pack.runMilliseconds() / spellMs);
    SimRandom random(pack.config().seed ^ salt ^ (spell * 0x9E3779B97F4A7C15ULL));
    return random.next();
}

// About one spell in three raises a warning and one in eight a fault, each on one bit.
std::uint16_t scheduledFaultWord(std::uint64_t draw) {
    std::uint16_t word = 0;
    if (draw % 3 == 0) word |= 1u << ((draw >> 8) % 8);
    if ((draw >> 16) % 8 == 0) word |= 0x100u << ((draw >> 24) % 8);
    return word;
}

// The module idles, cools or heats for a spell, and reports a fault about one spell in ten.
std::uint8_t scheduledThermalStatus(std::uint64_t draw) {
    constexpr std::uint8_t kModes[] = {0, kThermalCooling, kThermalHeating, 0};
    std::uint8_t status = kModes[draw % 4];
    if ((draw >> 8) % 10 == 0) status |= kThermalFault;
    return status;
}

}  // namespace

std::uint16_t BmcAlarms::faultWord() const {
    if (forcedFaultWord_) return *forcedFaultWord_;
    return scheduledFaultWord(spellDraw(pack_, kFaultSpellMs, kFaultSalt));
}

std::uint8_t BmcAlarms::thermalStatus() const {
    if (forcedThermalStatus_) return *forcedThermalStatus_;
    return scheduledThermalStatus(spellDraw(pack_, kThermalSpellMs, kThermalSalt));
}

QList<ReplyFrame> BmcAlarms::thermalFrames() const {
    if (!pack_.config().thermalModule) return {};
    return {{QStringLiteral("09A1FE0F"), hex2(thermalStatus()) + QStringLiteral("FFFFFF"),
             QStringLiteral("FFFFFFFF")}};
}

void addRetryStartHandler(BmcResponder& responder) {
    responder.setHandler(kRetryStartRequest, [](const CanRequest& request) -> QList<ReplyFrame> {
        if (!request.word1.startsWith(QLatin1StringView("01"))) return {};
        return {{hex8(answerIdOf(kRetryStartRequest)), QStringLiteral("01AAFFFF"),
                 QStringLiteral("FFFFFFFF")}};
    });
}

}  // namespace bms::sim
