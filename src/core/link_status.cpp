/*
 * Works out the shown link state from the session, the gateway and the received-line signal.
 * quiet_ restarts on each opening and each block of lines, while lostAt_ is set by a loss and
 * cleared by the next connect press.
 */
#include "core/link_status.h"

#include <algorithm>

#include "core/gateway.h"
#include "core/link_manager.h"
#include "core/session.h"

namespace bms {

LinkStatus::LinkStatus(Session& session, Gateway& gateway, LinkManager& links, QObject* parent)
    : QObject(parent), session_(session), gateway_(gateway) {
    // A loss closes the session as a press does, and says so after it.
    connect(&session, &Session::connectPressed, this, [this] { lostAt_ = {}; });
    connect(&session, &Session::lost, this, [this] { lostAt_ = QTime::currentTime(); });
    connect(&session, &Session::opened, this, [this] { quiet_.start(); });
    connect(&links, &LinkManager::linesReceived, this, [this] {
        quiet_.start();
        lastLineAt_ = QTime::currentTime();
    });
}

qint64 LinkStatus::silentAfterMs() const {
    // With a 500 ms poll period, the period counts as 1000, so the link turns silent after 3000 ms
    // without lines.
    return kSilentPolls * qint64(std::max(session_.communicationTimer().period(), kShortestPollMs));
}

LinkState LinkStatus::state() const {
    if (session_.connecting()) return LinkState::Connecting;
    if (gateway_.connectionOpen()) {
        return quiet_.isValid() && quiet_.elapsed() >= silentAfterMs() ? LinkState::Silent
                                                                       : LinkState::Live;
    }
    return lostAt_.isValid() ? LinkState::Lost : LinkState::Closed;
}

}  // namespace bms
