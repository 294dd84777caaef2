#pragma once

// The power devices on the simulated BMC's CAN bus: PCS, MPPT, charging module and parallel
// unit. Each keeps its registers (seeded with plausible settings, stored and acknowledged on
// write) and the PCS, MPPT and charging module report their status after every status poll,
// the PCS also the control command it is following.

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

    // Status of the PCS, MPPT and charging module, and the PCS control command: the PCS
    // follows the pack, charging with the power the pack takes.
    QList<ReplyFrame> statusFrames() const;

private:
    const PackModel& pack_;
    RegisterDevice pcs_{0x09A21040, 0x09A21050, {}};
    RegisterDevice mppt_{0x09A21060, 0x09A21070, {}};
    RegisterDevice charger_{0x09A210A0, 0x09A210B0, {}};
    RegisterDevice parallelUnit_{0x09A0FFF0, 0x09A1FFF1, {}};
};

void installPowerDevices(BmcResponder& responder, const PackModel& pack);

}  // namespace bms::sim
