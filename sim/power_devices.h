#pragma once

// The power devices on the simulated BMC's CAN bus: PCS, EMS, MPPT, charging module, parallel
// unit and insulation monitor. Each keeps its registers (seeded with plausible settings,
// stored and acknowledged on write). After every status poll the PCS, MPPT and charging
// module report their status, the PCS the control command it follows, the EMS its three
// status pages and its global command; the insulation monitor reports a reading once its
// start frame has come.

#include "bmc_responder.h"
#include "module_register_store.h"
#include "pack_model.h"

#include <QList>

#include <cstdint>

namespace bms::sim {

// One register device: its request identifier and the identifier it answers on.
struct RegisterDevice {
    std::uint32_t request;
    std::uint32_t reply;
    ModuleRegisterStore registers;

    QList<ReplyFrame> answer(const CanRequest& request);
};

class PowerDevices {
public:
    explicit PowerDevices(const PackModel& pack);

    RegisterDevice& pcs() { return pcs_; }
    RegisterDevice& mppt() { return mppt_; }
    RegisterDevice& charger() { return charger_; }
    RegisterDevice& parallelUnit() { return parallelUnit_; }
    RegisterDevice& ems() { return ems_; }
    RegisterDevice& insulation() { return insulation_; }

    static constexpr std::uint32_t kInsulationStart = 0x09A0FAFF;
    void startInsulationReadings() { insulationStarted_ = true; }
    float leakageMilliamps() const;
    // Status of the PCS, MPPT and charging module, and the PCS control command: the PCS
    // follows the pack, charging with the power the pack takes.
    QList<ReplyFrame> statusFrames() const;

private:
    const PackModel& pack_;
    RegisterDevice pcs_{0x09A21040, 0x09A21050, {}};
    RegisterDevice mppt_{0x09A21060, 0x09A21070, {}};
    RegisterDevice charger_{0x09A210A0, 0x09A210B0, {}};
    RegisterDevice parallelUnit_{0x09A0FFF0, 0x09A1FFF1, {}};
    RegisterDevice ems_{0x09A21000, 0x09A21010, {}};
    RegisterDevice insulation_{0x09A0FB02, 0x09A1FB03, {}};
    bool insulationStarted_ = false;
};

void installPowerDevices(BmcResponder& responder, const PackModel& pack);

}  // namespace bms::sim
