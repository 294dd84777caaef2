#include "trends/trend_feed.h"

#include "core/live_telemetry.h"
#include "core/session.h"

namespace bms {

TrendFeed::TrendFeed(LiveTelemetry& telemetry, Session& session, QObject* parent)
    : QObject(parent),
      telemetry_(telemetry),
      clock_([] { return QDateTime::currentDateTimeUtc(); }),
      recorder_(
          telemetry, [this] { return clock_(); }, this) {
    // A sample per pack voltage and current frame; the other values are the latest known.
    connect(&telemetry, &LiveTelemetry::packPowerChanged, this, [this] {
        model_.add(clock_(), telemetry_.pack());
        emit sampleAdded();
    });
    // A loss closes the session as the connect button does, then says it was lost.
    connect(&session, &Session::connectPressed, this, [this] {
        lost_ = false;
        model_.breakSeries();
    });
    connect(&session, &Session::lost, this, [this] { lost_ = true; });
    connect(&session, &Session::opened, this, [this] {
        if (lost_) return;
        model_.clear();
        emit sampleAdded();  // the window draws the empty trend
    });
}

}  // namespace bms
