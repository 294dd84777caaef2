#pragma once

// The relay server's side of one connection. The tool sends every kind with "S" in front.
// A hello "S1" is acknowledged with "S2", followed by a password request "B" until the
// client has logged in with "SC"; a wrong password is answered "D,0" and ends the connection.
// Once logged in, "S5" and "S6" reach the BMC as "5" and "6", and "SE" changes the password
// for every later login. Lines for another BMC number are ignored.

#include "line_session.h"

namespace bms::sim {

class RelaySession : public LineSession {
public:
    // password is shared by all connections of one relay, so that a change outlives this one.
    RelaySession(const BmcResponder& responder, QString& password);

    SessionReply handleLine(QStringView line) override;
    bool serving() const override { return loggedIn_; }
    bool loggedIn() const { return loggedIn_; }

private:
    struct KindRow;
    static const KindRow kKinds[];

    SessionReply hello(const ReceivedLine& line);
    SessionReply login(const ReceivedLine& line);
    SessionReply changePassword(const ReceivedLine& line);
    SessionReply forwardToBmc(const ReceivedLine& line);
    QString reply(const QString& kind, const QStringList& payload = {}) const;

    const BmcResponder& responder_;
    QString& password_;
    bool loggedIn_ = false;
};

}  // namespace bms::sim
