#pragma once

// The register protocol of the modules on the BMC's CAN bus, as far as a generic register
// client (the frame monitor's composer) needs answers: each module keeps a small store of
// registers, answers reads with what it holds and acknowledges writes.
//
// A request carries in word 1 the operation byte (bit 7 write, bits 4-5 the value size minus
// one, bits 0-3 the block) and the 24-bit register address, in word 2 the value left-aligned
// ("00000000" in a read). The module answers on the request id plus 0x10 with word 1 echoed:
// a read gets the register's content in word 2 (the bytes last written to it, "00" after them,
// "00000000" for a register never written), a write is stored and its word 2 echoed.

#include "bmc_responder.h"
#include "gateway_text.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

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
    using Key = std::tuple<std::uint32_t, int, std::uint32_t>;  // request id, block, address
    std::map<Key, QString> registers_;                          // word 2 as stored
};

// Registers the echo's handlers with the responder; they share one store.
void installRegisterEcho(BmcResponder& responder);

}  // namespace bms::sim
