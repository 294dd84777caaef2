#include "trends/trend_feed.h"

#include "core/live_telemetry.h"

namespace bms {

TrendFeed::TrendFeed(LiveTelemetry& telemetry, QObject* parent)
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
}

}  // namespace bms
