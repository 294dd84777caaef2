#pragma once

// The link as the engineer should read it: closed, connecting, live, silent (open, yet nothing
// received for three poll periods; it stays open) or lost (closed without the connect button,
// until the next press), with the time of the last received line and of the loss.

#include <QElapsedTimer>
#include <QObject>
#include <QTime>

namespace bms {

class Gateway;
class LinkManager;
class Session;

enum class LinkState { Closed, Connecting, Live, Silent, Lost };

class LinkStatus : public QObject {
    Q_OBJECT
public:
    // An open link that received nothing for this many poll periods is silent. A period
    // counts at least a second, so that the short first period after opening does not count.
    static constexpr int kSilentPolls = 3;
    static constexpr int kShortestPollMs = 1000;

    LinkStatus(Session& session, Gateway& gateway, LinkManager& links, QObject* parent = nullptr);

    LinkState state() const;
    // Whole seconds since the last line, or since the link opened when none came since.
    qint64 quietSeconds() const { return quiet_.isValid() ? quiet_.elapsed() / 1000 : 0; }
    // Invalid until a line arrives.
    QTime lastLineAt() const { return lastLineAt_; }
    // Invalid unless lost.
    QTime lostAt() const { return lostAt_; }

private:
    qint64 silentAfterMs() const;

    Session& session_;
    Gateway& gateway_;
    QElapsedTimer quiet_;
    QTime lastLineAt_;
    QTime lostAt_;
};

}  // namespace bms
