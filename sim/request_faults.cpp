/*
 * Applies the rules for requests to be mishandled: a rule matches by id and word-1 prefix and is
 * parsed from text. received rewrites a request before the BMC acts on it, and apply rewrites or
 * drops its answers afterwards. Within apply, silencing takes precedence, then refusal, then the
 * sender rewrite.
 */
#include "request_faults.h"

#include "core/codecs.h"

#include <algorithm>

namespace bms::sim {
namespace {

constexpr int kIdDigits = 8;
constexpr int kStatusDigits = 2;
const QString kSuccess = QStringLiteral("AA");
const QString kBicAnswerFamily = QStringLiteral("09A12");

bool anyMatches(const QList<RequestRule>& rules, const CanRequest& request) {
    return std::any_of(rules.begin(), rules.end(),
                       [&](const RequestRule& rule) { return rule.matches(request); });
}

// The first byte of word 1 that reads "AA" is the status: a selector or register code comes
// before it and never takes that value.
void refuse(ReplyFrame& answer) {
    // The scan moves one byte (two digits) at a time from the start, so in 05AA0000 the AA at
    // digit 2 becomes EE. An answer with no AA byte is left unchanged.
    for (int at = 0; at + kStatusDigits <= answer.word1.size(); at += kStatusDigits) {
        if (answer.word1.mid(at, kStatusDigits) == kSuccess) {
            answer.word1.replace(at, kStatusDigits, QLatin1StringView(kRefusedStatus));
            return;
        }
    }
}

}  // namespace

bool RequestRule::matches(const CanRequest& request) const {
    // An empty prefix matches any word 1; the comparison is case-sensitive.
    return request.id == id && request.word1.startsWith(word1Prefix);
}

std::optional<RequestRule> RequestRule::parse(const QString& text) {
    const QString idText = text.section(u'/', 0, 0);
    const QString prefix = text.section(u'/', 1);
    if (idText.size() != kIdDigits || !isHexText(idText)) return std::nullopt;
    // A slash must be followed by 1 to 8 hex digits, so 09A00182/ is rejected, while 09A00182
    // alone yields an empty prefix.
    if (text.contains(u'/') && (prefix.isEmpty() || !isHexText(prefix) || prefix.size() > 8))
        return std::nullopt;
    // The prefix is stored upper-case, the form matches compares it in.
    return RequestRule{std::uint32_t(hexToInt(idText)), prefix.toUpper()};
}

QString answerIdFrom(const QString& answerId, int sender) {
    if (answerId.startsWith(kBicAnswerFamily))
        return answerId.left(kIdDigits - 2) + hex2(sender & 0xFF);
    return answerId.left(kIdDigits - 1) + QString::number(sender & 0xF, 16).toUpper();
}

CanRequest RequestFaults::received(CanRequest request) const {
    for (const RequestRule& rule : storedChanged) {
        const int at = int(rule.word1Prefix.size());
        // A rule is skipped when word 1 is too short to hold a full byte after its prefix.
        if (!rule.matches(request) || at + kStatusDigits > request.word1.size()) continue;
        // The byte wraps: FF becomes 00. With prefix 05 and word 1 0512..., the BMC acts on
        // 0513...
        const auto changed = (hexToInt(request.word1.mid(at, kStatusDigits)) + 1) & 0xFF;
        request.word1.replace(at, kStatusDigits, hex2(changed));
    }
    return request;
}

QList<ReplyFrame> RequestFaults::apply(const CanRequest& request, QList<ReplyFrame> answers) const {
    // A silenced request returns no answers, whatever the other rules say.
    if (anyMatches(silenced, request)) return {};
    if (anyMatches(refused, request))
        for (ReplyFrame& answer : answers) refuse(answer);
    for (const SenderRule& rule : otherSender) {
        if (!rule.request.matches(request)) continue;
        // Several matching sender rules apply in turn; each one rewrites the same trailing digits,
        // so the last matching rule decides the id.
        for (ReplyFrame& answer : answers) answer.id = answerIdFrom(answer.id, rule.sender);
    }
    return answers;
}

}  // namespace bms::sim
