#include "trends/trend_model.h"

#include <algorithm>

#include "core/live_telemetry.h"

namespace bms {

void TrendModel::setSpanSeconds(int seconds) {
    spanSeconds_ = std::max(1, seconds);
    dropOld();
}

void TrendModel::add(const QDateTime& time, const PackReading& reading) {
    if (!reading.volts || !reading.amperes) return;
    samples_.push_back(
        {time, *reading.volts, *reading.amperes, reading.socPercent, reading.cellSpreadMv()});
    dropOld();
}

// The span counts back from the newest sample, so a paused link keeps its last picture.
void TrendModel::dropOld() {
    if (samples_.empty()) return;
    const QDateTime oldest = samples_.back().time.addSecs(-spanSeconds_);
    while (samples_.front().time < oldest) samples_.pop_front();
}

}  // namespace bms
