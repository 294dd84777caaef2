#pragma once

// The register protocol of the modules on the BMC's CAN bus, as far as a generic register
// client (the frame monitor's composer) needs answers: each module keeps a small store of
// registers (ModuleRegisterStore), answers reads with what it holds and acknowledges writes,
// on the request id plus 0x10.

#include "bmc_responder.h"
#include "gateway_text.h"
#include "module_register_store.h"

#include <cstdint>
#include <map>
#include <optional>

namespace bms::sim {

class RegisterEcho {
public:
    // The module request ids served: EMS, PCS, MPPT and charging module. A device simulation
    // registered for one of them later replaces the echo for that id.
    static constexpr std::uint32_t kRequestIds[] = {0x09A21000, 0x09A21040, 0x09A21060, 0x09A210A0};
    static constexpr std::uint32_t kAnswerOffset = 0x10;

    // None for a request whose data words are not 8 hex digits each.
    std::optional<ReplyFrame> answer(const CanRequest& request);

private:
    std::map<std::uint32_t, ModuleRegisterStore> modules_;  // by request id
};

// Registers the echo's handlers with the responder; they share one store.
void installRegisterEcho(BmcResponder& responder);

}  // namespace bms::sim
