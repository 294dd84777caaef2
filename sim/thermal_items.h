#pragma once

// The heating and cooling module's settings as the BMC relays them: eight items, each a
// signed byte, on two channels, stored (09A0FE10, answers on 09A1FE11) and temporary
// (09A0FE12, answers on 09A1FE13). A request's word 1 is operation ("00" read, "01" write),
// item, "FF" or "00", value; the answer echoes operation and item, "AA" for accepted, and the
// value. Items beyond 07, and item 07 on the temporary channel, are refused ("55").

#include "bmc_responder.h"

#include <array>
#include <cstdint>

namespace bms::sim {

class ThermalItems {
public:
    static constexpr std::uint32_t kStoredRequest = 0x09A0FE10;
    static constexpr std::uint32_t kTemporaryRequest = 0x09A0FE12;
    static constexpr int kItems = 8;

    ThermalItems();

    QList<ReplyFrame> answer(const CanRequest& request);
    std::int8_t value(bool stored, int item) const { return (stored ? stored_ : temporary_)[item]; }

private:
    std::array<std::int8_t, kItems> stored_;
    std::array<std::int8_t, kItems> temporary_;
};

void installThermalItems(BmcResponder& responder);

}  // namespace bms::sim
