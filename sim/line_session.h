#pragma once

// What one connection does with the lines it receives: the direct gateway answers them at
// once; the relay first wants a login (RelaySession).

#include "bmc_responder.h"

#include <QStringList>

namespace bms::sim {

struct SessionReply {
    QStringList lines;  // each ending in CR LF
    bool closeAfterReply = false;
};

class LineSession {
public:
    virtual ~LineSession() = default;
    virtual SessionReply handleLine(QStringView line) = 0;
    // Whether unprompted frames may be sent to the peer now.
    virtual bool serving() const = 0;
};

// A gateway wired straight to the BMC: every line goes to the responder.
class DirectSession : public LineSession {
public:
    explicit DirectSession(const BmcResponder& responder) : responder_(responder) {}
    SessionReply handleLine(QStringView line) override { return {responder_.respond(line)}; }
    bool serving() const override { return true; }

private:
    const BmcResponder& responder_;
};

}  // namespace bms::sim
