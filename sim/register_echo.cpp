/*
 * Serves generic register reads and writes for four module request ids through one shared
 * RegisterEcho. It keeps one register store per id and answers on the id plus 0x10.
 */
#include "register_echo.h"

#include <memory>

namespace bms::sim {

std::optional<ReplyFrame> RegisterEcho::answer(const CanRequest& request) {
    const std::optional<RegisterRequest> parsed = registerRequestOf(request);
    if (!parsed) return std::nullopt;
    // map::operator[] creates an empty store the first time an id is seen, so each module's
    // registers persist across requests.
    return modules_[request.id].answer(*parsed, request.id + kAnswerOffset);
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
