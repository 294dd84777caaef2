#pragma once

// The registers of one simulated module on the BMC's CAN bus, as its register protocol sees
// them: word 1 of a request carries the operation byte (bit 7 write, bits 4-5 the value size
// code, bits 0-3 the block) and the 24-bit address, word 2 the value left-aligned. A read is
// answered with word 1 echoed and the register's content (the bytes last written, "00" after
// them, "00000000" for a register never written); a write is stored and acknowledged with
// both words echoed.

#include "gateway_text.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace bms::sim {

// A register request taken apart; none when a data word is not 8 hex digits.
struct RegisterRequest {
    bool write = false;
    int block = 0;
    std::uint32_t address = 0;
    int bytes = 1;  // of a write
    QString word1;  // upper case
    QString word2;  // upper case
};

std::optional<RegisterRequest> registerRequestOf(const CanRequest& request);

class ModuleRegisterStore {
public:
    // Stores a write, or gives the content of a read, and builds the reply on `replyId`.
    ReplyFrame answer(const RegisterRequest& request, std::uint32_t replyId);

    void set(int block, std::uint32_t address, const QString& word) {
        registers_[{block, address}] = word;
    }
    QString word(int block, std::uint32_t address) const;

private:
    std::map<std::pair<int, std::uint32_t>, QString> registers_;
};

}  // namespace bms::sim
