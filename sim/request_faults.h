#pragma once

// Requests the simulated BMC mishandles on purpose, to exercise how the tool treats a refused
// write, a request that is never answered and an answer from another board or module than the
// one asked. A rule names a request identifier and, optionally, the first characters of its
// data word 1 (a selector, a register code).

#include "gateway_text.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace bms::sim {

struct RequestRule {
    std::uint32_t id = 0;
    QString word1Prefix;  // empty: any data word 1

    bool matches(const CanRequest& request) const;
    // "09A00182" or "09A00182/05": identifier, then optionally "/" and upper-case hex digits.
    static std::optional<RequestRule> parse(const QString& text);
};

// What answering as another board or module does to the answer.
struct SenderRule {
    RequestRule request;
    int sender = 0;  // the board (BIC address 0..255) or module number (0..15) that answers
};

struct RequestFaults {
    QList<RequestRule> refused;   // the answer's success status "AA" becomes "EE"
    QList<RequestRule> silenced;  // no answer at all
    QList<SenderRule> otherSender;
    // A write acknowledged as usual, but what the BMC keeps is not what was sent: the byte of
    // data word 1 after the rule's prefix (the first byte without one) is kept one higher.
    QList<RequestRule> storedChanged;

    // The request as the BMC carries it out.
    CanRequest received(CanRequest request) const;
    // The answers to send for `request` in place of `answers`.
    QList<ReplyFrame> apply(const CanRequest& request, QList<ReplyFrame> answers) const;
};

// The status byte of a refusal: any value other than the success code "AA".
inline constexpr char kRefusedStatus[] = "EE";

// The answer identifier as board or module `sender` gives it: a BIC answer (09A12x) carries the
// board in its last byte, a module answer the module number in its last hex digit.
QString answerIdFrom(const QString& answerId, int sender);

}  // namespace bms::sim
