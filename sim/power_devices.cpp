/*
 * Simulates six register devices on the BMC's CAN bus, and the status frames they add after each
 * poll. PowerDevices owns the devices and seeds their registers in its constructor.
 * installPowerDevices gives one shared instance to the responder as a handler for each device's
 * request id, a handler for the insulation start frame, and a poll follower that emits
 * statusFrames. The status values come from the pack's present current and voltage each time they
 * are built. The insulation reading appears only once the start frame has set a flag.
 */
#include "power_devices.h"

#include "core/codecs.h"
#include "telemetry_frames.h"

#include <cmath>
#include <memory>

namespace bms::sim {

QList<ReplyFrame> RegisterDevice::answer(const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    // A request that registerRequestOf cannot parse gets no answer; otherwise the store answers on
    // the device's reply id.
    if (!parsed) return {};
    return {registers.answer(*parsed, reply)};
}

namespace {

// Seeds the registers shared by PCS, MPPT and charger: the firmware number as hex8 at page 1
// register 0, and the count as the leading byte of page 2 register 0.
void seedCommonSettings(ModuleRegisterStore& registers, std::uint32_t firmware, int count) {
    registers.set(1, 0, hex8(firmware));
    registers.set(2, 0, hex2(count) + QStringLiteral("000000"));
    registers.set(2, 1, QStringLiteral("1E000000"));  // EMS command time-out 30 s
    registers.set(2, 2, QStringLiteral("01000000"));  // driven directly by this BMS
}

}  // namespace

// pack_ is a reference, so the pack must outlive this object and every handler that keeps it
// alive.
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

    // The parallel unit, EMS and insulation monitor are seeded without seedCommonSettings, each
    // with its own page-2 layout, so they do not get its time-out and drive registers.
    parallelUnit_.registers.set(1, 0, hex8(80001));
    parallelUnit_.registers.set(2, 0, QStringLiteral("01000000"));

    ModuleRegisterStore& ems = ems_.registers;
    ems.set(1, 0, hex8(50001));
    ems.set(2, 0, floatWord(20000.0f));
    ems.set(2, 4, floatWord(20000.0f));
    ems.set(2, 8, floatWord(500.0f));
    ems.set(2, 20, QStringLiteral("01000000"));
    ems.set(2, 21, QStringLiteral("00000000"));
    ems.set(2, 22, floatWord(30000.0f));
    ems.set(0, 0, floatWord(10000.0f));
    ems.set(0, 4, floatWord(10000.0f));
    ems.set(0, 8, QStringLiteral("01000000"));  // grid-tied
    ems.set(0, 9, QStringLiteral("02000000"));

    insulation_.registers.set(1, 0, hex8(90001));
    insulation_.registers.set(2, 0, floatWord(20.0f));  // 100 mA at 5 V
    insulation_.registers.set(2, 4, floatWord(30.0f));
    insulation_.registers.set(2, 8, floatWord(100.0f));
}

float PowerDevices::leakageMilliamps() const {
    // Leakage grows with the size of the pack current in either direction: 3 plus |current|/100,
    // so a current of -50 gives 3.5.
    return float(3.0 + std::fabs(pack_.current()) / 100);
}

QList<ReplyFrame> PowerDevices::statusFrames() const {
    const QString healthy = QStringLiteral("00000000");
    // Power is the negated product of current and voltage, so a current of -20 at 400 gives 8000.
    const auto power = float(-pack_.current() * pack_.packVoltage());
    // Power scaled by 10000: 8000 becomes a coefficient of 0.8.
    const float coefficient = float(power / 10000.0);
    QList<ReplyFrame> frames{
        {QStringLiteral("09A21051"), healthy, healthy},
        {QStringLiteral("09A21041"), QStringLiteral("80000002"), floatWord(power)},
        {QStringLiteral("09A21071"), healthy, healthy},
        {QStringLiteral("09A210B1"), healthy, healthy},
        {QStringLiteral("09A21011"), QStringLiteral("00000000"), healthy},
        {QStringLiteral("09A21011"), QStringLiteral("01000000"),
         floatWord(float(pack_.reportedDischargeableKwh()))},
        {QStringLiteral("09A21011"), QStringLiteral("02000000"),
         floatWord(float(pack_.reportedChargeableKwh()))},
        {QStringLiteral("09A21012"), QStringLiteral("80000002"), floatWord(coefficient)},
    };
    // The leakage frame is appended only after kInsulationStart has arrived; before that the eight
    // fixed frames are all that is sent.
    if (insulationStarted_)
        frames.append({QStringLiteral("09A0FB00"), QStringLiteral("00000000"),
                       floatWord(leakageMilliamps())});
    return frames;
}

void installPowerDevices(BmcResponder& responder, const PackModel& pack) {
    // Each handler lambda holds a copy of this shared_ptr, which keeps PowerDevices alive. The raw
    // RegisterDevice pointers captured beside it point into that same object, so they stay valid
    // as long as it does.
    auto devices = std::make_shared<PowerDevices>(pack);
    for (RegisterDevice* device :
         {&devices->pcs(), &devices->mppt(), &devices->charger(), &devices->parallelUnit(),
          &devices->ems(), &devices->insulation()}) {
        responder.setHandler(device->request, [devices, device](const CanRequest& request) {
            return device->answer(request);
        });
    }
    // The start frame only sets the flag and gets no answer of its own.
    responder.setHandler(PowerDevices::kInsulationStart, [devices](const CanRequest&) {
        devices->startInsulationReadings();
        return QList<ReplyFrame>{};
    });
    // statusFrames is rebuilt on every poll, so the reports follow the pack's current and voltage
    // at that moment.
    responder.addPollFollower([devices] { return devices->statusFrames(); });
}

}  // namespace bms::sim
