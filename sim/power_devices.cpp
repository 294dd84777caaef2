#include "power_devices.h"

#include "core/codecs.h"
#include "telemetry_frames.h"

#include <memory>

namespace bms::sim {

QList<ReplyFrame> RegisterDevice::answer(const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    if (!parsed) return {};
    return {registers.answer(*parsed, reply)};
}

namespace {

void seedCommonSettings(ModuleRegisterStore& registers, std::uint32_t firmware, int count) {
    registers.set(1, 0, hex8(firmware));
    registers.set(2, 0, hex2(count) + QStringLiteral("000000"));
    registers.set(2, 1, QStringLiteral("1E000000"));  // EMS command time-out 30 s
    registers.set(2, 2, QStringLiteral("01000000"));  // driven directly by this BMS
}

}  // namespace

PowerDevices::PowerDevices(const PackModel& pack) : pack_(pack) {
    seedCommonSettings(pcs_.registers, 40001, 1);
    pcs_.registers.set(1, 4, floatWord(10000.0f));
    pcs_.registers.set(1, 8, floatWord(10000.0f));
    pcs_.registers.set(2, 3, floatWord(8000.0f));
    pcs_.registers.set(2, 7, floatWord(8000.0f));
    pcs_.registers.set(0, 0, floatWord(5000.0f));
    pcs_.registers.set(0, 4, floatWord(5000.0f));

    seedCommonSettings(mppt_.registers, 60001, 2);
    mppt_.registers.set(2, 3, floatWord(40.0f));
    mppt_.registers.set(0, 0, floatWord(20.0f));

    seedCommonSettings(charger_.registers, 70001, 1);
    charger_.registers.set(2, 3, floatWord(50.0f));
    charger_.registers.set(2, 7, floatWord(40.0f));
    charger_.registers.set(2, 11, floatWord(58.4f));
    charger_.registers.set(0, 0, floatWord(25.0f));

    parallelUnit_.registers.set(1, 0, hex8(80001));
    parallelUnit_.registers.set(2, 0, QStringLiteral("01000000"));
}

QList<ReplyFrame> PowerDevices::statusFrames() const {
    const QString healthy = QStringLiteral("00000000");
    const auto power = float(-pack_.current() * pack_.packVoltage());
    return {
        {QStringLiteral("09A21051"), healthy, healthy},
        {QStringLiteral("09A21041"), QStringLiteral("80000002"), floatWord(power)},
        {QStringLiteral("09A21071"), healthy, healthy},
        {QStringLiteral("09A210B1"), healthy, healthy},
    };
}

void installPowerDevices(BmcResponder& responder, const PackModel& pack) {
    auto devices = std::make_shared<PowerDevices>(pack);
    for (RegisterDevice* device :
         {&devices->pcs(), &devices->mppt(), &devices->charger(), &devices->parallelUnit()}) {
        responder.setHandler(device->request, [devices, device](const CanRequest& request) {
            return device->answer(request);
        });
    }
    responder.addPollFollower([devices] { return devices->statusFrames(); });
}

}  // namespace bms::sim
