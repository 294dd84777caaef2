#include "register_echo.h"

#include "core/codecs.h"

#include <memory>

namespace bms::sim {

namespace {

bool isHexWord(const QString& text) {
    return text.size() == 8 && isHexText(text);
}

}  // namespace

std::optional<ReplyFrame> RegisterEcho::answer(const CanRequest& request) {
    if (!isHexWord(request.word1) || !isHexWord(request.word2)) return std::nullopt;
    const auto command = static_cast<std::uint32_t>(hexToInt(request.word1));
    const bool write = command & 0x80000000u;
    const int block = int(command >> 24 & 0xF);
    const std::uint32_t address = command & 0xFFFFFF;
    const Key key{request.id, block, address};

    const QString id = hex8(request.id + kAnswerOffset);
    const QString word1 = request.word1.toUpper();
    if (write) {
        const int bytes = int(command >> 28 & 0x3) + 1;
        const QString word2 = request.word2.toUpper();
        registers_[key] = word2.left(2 * bytes) + QString(8 - 2 * bytes, u'0');
        return ReplyFrame{id, word1, word2};
    }
    const auto stored = registers_.find(key);
    return ReplyFrame{id, word1,
                      stored == registers_.end() ? QStringLiteral("00000000") : stored->second};
}

void installRegisterEcho(BmcResponder& responder) {
    auto echo = std::make_shared<RegisterEcho>();
    for (const std::uint32_t id : RegisterEcho::kRequestIds) {
        responder.setHandler(id, [echo](const CanRequest& request) {
            const std::optional<ReplyFrame> reply = echo->answer(request);
            return reply ? QList<ReplyFrame>{*reply} : QList<ReplyFrame>{};
        });
    }
}

}  // namespace bms::sim
