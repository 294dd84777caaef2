#pragma once

// One module's registers on the BMC's CAN bus as the accessory simulations keep them: a read
// is answered with the register's content and word 1 echoed, a write is stored and
// acknowledged with both words echoed, on the request id plus one.

#include "gateway_text.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace bms::sim {

struct RegisterAccess {
    bool write = false;
    int block = 0;
    std::uint32_t address = 0;
    int bytes = 4;  // the size code's value width (writes)
};

// None for a request whose data words are not 8 hex digits each.
std::optional<RegisterAccess> registerAccessOf(const CanRequest& request);

class ModuleRegisters {
public:
    explicit ModuleRegisters(std::uint32_t requestId) : requestId_(requestId) {}

    std::uint32_t requestId() const { return requestId_; }
    std::uint32_t replyId() const { return requestId_ + 1; }

    void set(int block, std::uint32_t address, const QString& word2);
    // "00000000" for a register never written.
    QString value(int block, std::uint32_t address) const;

    // Stores a write; the reply to the request (none when it is no register request).
    std::optional<ReplyFrame> answer(const CanRequest& request);
    ReplyFrame frame(const QString& word1, const QString& word2) const;

private:
    std::uint32_t requestId_;
    std::map<std::pair<int, std::uint32_t>, QString> registers_;
};

}  // namespace bms::sim
