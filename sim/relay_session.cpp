/*
 * Runs one relay connection's protocol. Each line is parsed, checked against the BMC number and
 * dispatched through a kind table to a member handler. A login flag, set only by a correct SC,
 * gates every kind except hello and login. password_ refers to the relay's shared password, so a
 * change made here applies to later logins on other connections. Forwarded kinds lose their
 * leading S and go to the BMC responder.
 */
#include "relay_session.h"

#include "password_words.h"

namespace bms::sim {

struct RelaySession::KindRow {
    QLatin1StringView kind;
    bool needsLogin;
    // The member handler that builds the reply for this kind.
    SessionReply (RelaySession::*handle)(const ReceivedLine&);
};

const RelaySession::KindRow RelaySession::kKinds[] = {
    {QLatin1StringView("S1"), false, &RelaySession::hello},
    {QLatin1StringView("SC"), false, &RelaySession::login},
    {QLatin1StringView("SE"), true, &RelaySession::changePassword},
    {QLatin1StringView("S5"), true, &RelaySession::forwardToBmc},
    {QLatin1StringView("S6"), true, &RelaySession::forwardToBmc},
};

RelaySession::RelaySession(const BmcResponder& responder, QString& password)
    : responder_(responder), password_(password) {}

SessionReply RelaySession::handleLine(QStringView line) {
    const std::optional<ReceivedLine> parsed = parseReceivedLine(line);
    // A line that does not parse, or that is addressed to another BMC, is logged and gets no
    // reply.
    if (!parsed || !isAddressedTo(*parsed, responder_.bmcNumber())) {
        logTo(responder_.log(), QStringLiteral("relay ignored: ") + line.trimmed().toString());
        return {};
    }
    for (const KindRow& row : kKinds) {
        if (parsed->kind != row.kind) continue;
        if (row.needsLogin && !loggedIn_) {
            logTo(responder_.log(), QStringLiteral("relay ignored kind ") + parsed->kind +
                                        QStringLiteral(" before login"));
            return {};
        }
        // The first row with a matching kind decides; S5 and S6 both reach forwardToBmc.
        return (this->*row.handle)(*parsed);
    }
    logTo(responder_.log(), QStringLiteral("relay ignored kind ") + parsed->kind);
    return {};
}

SessionReply RelaySession::hello(const ReceivedLine&) {
    QStringList lines{reply(QStringLiteral("S2"))};
    // The password request B follows only while not logged in, so a hello after login gets S2
    // alone.
    if (!loggedIn_) lines.append(reply(QStringLiteral("B")));
    return {lines};
}

SessionReply RelaySession::login(const ReceivedLine& line) {
    QStringList words;
    // Only the first three payload words count. They are upper-cased so that lower-case hex
    // matches the upper-case words passwordWords produces; any further words are ignored.
    for (const QString& word : line.payload.mid(0, 3)) words.append(word.toUpper());
    // A wrong attempt also clears the flag, logging out a session that was already logged in.
    loggedIn_ = words == passwordWords(password_);
    if (loggedIn_) return {{reply(QStringLiteral("D"), {QStringLiteral("1")})}};
    logTo(responder_.log(), QStringLiteral("relay login rejected"));
    // Only the rejection sets the reply's second field, in line with the header's rule that a
    // wrong password ends the connection.
    return {{reply(QStringLiteral("D"), {QStringLiteral("0")})}, true};
}

SessionReply RelaySession::changePassword(const ReceivedLine& line) {
    const std::optional<QString> newPassword = decodePasswordWords(line.payload.mid(0, 3));
    // Bad words or an empty password are answered F,0, and the stored password is kept.
    if (!newPassword || newPassword->isEmpty()) {
        return {{reply(QStringLiteral("F"), {QStringLiteral("0")})}};
    }
    password_ = *newPassword;
    logTo(responder_.log(), QStringLiteral("relay password changed"));
    return {{reply(QStringLiteral("F"), {QStringLiteral("1")})}};
}

SessionReply RelaySession::forwardToBmc(const ReceivedLine& line) {
    ReceivedLine forwarded = line;
    // Removing the first character turns S5 into 5 before the responder sees the line.
    forwarded.kind.remove(0, 1);
    return {responder_.respond(forwarded)};
}

QString RelaySession::reply(const QString& kind, const QStringList& payload) const {
    return controlLine(responder_.bmcNumber(), kind, payload);
}

}  // namespace bms::sim
