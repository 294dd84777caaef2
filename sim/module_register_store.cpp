/*
 * Takes register requests apart and answers them from a map keyed by block and address.
 * registerRequestOf must succeed before answer is called. answer then either stores the written
 * bytes and echoes both words, or returns word 1 with the stored content.
 */
#include "module_register_store.h"

#include "core/codecs.h"

namespace bms::sim {

namespace {

bool isHexWord(const QString& text) {
    return text.size() == 8 && isHexText(text);
}

}  // namespace

std::optional<RegisterRequest> registerRequestOf(const CanRequest& request) {
    if (!isHexWord(request.word1) || !isHexWord(request.word2)) return std::nullopt;
    const auto command = static_cast<std::uint32_t>(hexToInt(request.word1));
    RegisterRequest parsed;
    parsed.write = command & 0x80000000u;
    parsed.block = int(command >> 24 & 0xF);
    parsed.address = command & 0xFFFFFF;
    // The size code counts bytes minus one: code 0 gives 1 byte and code 3 gives 4.
    parsed.bytes = int(command >> 28 & 0x3) + 1;
    parsed.word1 = request.word1.toUpper();
    parsed.word2 = request.word2.toUpper();
    return parsed;
}

ReplyFrame ModuleRegisterStore::answer(const RegisterRequest& request, std::uint32_t replyId) {
    const QString id = hex8(replyId);
    if (request.write) {
        set(request.block, request.address,
            request.word2.left(2 * request.bytes) + QString(8 - 2 * request.bytes, u'0'));
        return ReplyFrame{id, request.word1, request.word2};
    }
    return ReplyFrame{id, request.word1, word(request.block, request.address)};
}

QString ModuleRegisterStore::word(int block, std::uint32_t address) const {
    const auto stored = registers_.find({block, address});
    return stored == registers_.end() ? QStringLiteral("00000000") : stored->second;
}

}  // namespace bms::sim
