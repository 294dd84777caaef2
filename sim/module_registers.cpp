/*
 * Keeps one module's registers keyed by block and address and answers register requests on the
 * identifier one above the request's. answer parses the command word with registerAccessOf, then
 * reads through value or stores through set. frame builds the reply in both cases.
 */
#include "module_registers.h"

#include "core/codecs.h"

namespace bms::sim {

std::optional<RegisterAccess> registerAccessOf(const CanRequest& request) {
    if (request.word1.size() != 8 || !isHexText(request.word1) || request.word2.size() != 8 ||
        !isHexText(request.word2))
        return std::nullopt;
    const auto command = static_cast<std::uint32_t>(hexToInt(request.word1));
    // Size codes 2 and 3 both map to 4 bytes here, so either one stores the full word.
    const int sizeCode = int(command >> 28 & 0x3);
    return RegisterAccess{bool(command & 0x80000000u), int(command >> 24 & 0xF), command & 0xFFFFFF,
                          sizeCode == 0   ? 1
                          : sizeCode == 1 ? 2
                                          : 4};
}

void ModuleRegisters::set(int block, std::uint32_t address, const QString& word2) {
    registers_[{block, address}] = word2.toUpper();
}

QString ModuleRegisters::value(int block, std::uint32_t address) const {
    const auto stored = registers_.find({block, address});
    return stored == registers_.end() ? QStringLiteral("00000000") : stored->second;
}

std::optional<ReplyFrame> ModuleRegisters::answer(const CanRequest& request) {
    const std::optional<RegisterAccess> access = registerAccessOf(request);
    if (!access) return std::nullopt;
    const QString word1 = request.word1.toUpper();
    if (!access->write) return frame(word1, value(access->block, access->address));
    const QString word2 = request.word2.toUpper();
    set(access->block, access->address,
        word2.left(2 * access->bytes) + QString(8 - 2 * access->bytes, u'0'));
    return frame(word1, word2);
}

ReplyFrame ModuleRegisters::frame(const QString& word1, const QString& word2) const {
    return ReplyFrame{hex8(replyId()), word1, word2};
}

}  // namespace bms::sim
