#include "trends/trend_model.h"

#include <algorithm>
#include <utility>

#include "core/live_telemetry.h"

namespace bms {
namespace {

// The value of each quantity in a reading, if it has one.
using ValueOf = std::optional<double> (*)(const PackReading&);
constexpr std::array<ValueOf, kTrendQuantities> kValueOf = {
    [](const PackReading& r) { return r.volts; },
    [](const PackReading& r) { return r.amperes; },
    [](const PackReading& r) { return r.socPercent; },
    [](const PackReading& r) {
        const std::optional<int> spread = r.cellSpreadMv();
        return spread ? std::optional(double(*spread)) : std::nullopt;
    },
};

// The end of the interval of this width that holds the time; intervals start at whole
// multiples of their width, so intervals of a width that divides a longer one join exactly.
qint64 slotEnd(qint64 ms, qint64 width) {
    const qint64 offset = ((ms % width) + width) % width;
    return ms - offset + width;
}

}  // namespace

void TrendModel::Extremes::add(Point point) {
    if (point.value < low.value) low = point;
    if (point.value > high.value) high = point;
    last = point;
}

void TrendModel::Extremes::join(const Extremes& later) {
    if (later.low.value < low.value) low = later.low;
    if (later.high.value > high.value) high = later.high;
    last = later.last;
}

void TrendModel::Interval::add(TrendQuantity quantity, Point point) {
    latestMs = std::max(latestMs, point.ms);
    std::optional<Extremes>& extremes = quantities[std::size_t(quantity)];
    if (extremes)
        extremes->add(point);
    else
        extremes.emplace(point);
}

void TrendModel::Interval::join(const Interval& later) {
    endMs = std::max(endMs, later.endMs);
    latestMs = std::max(latestMs, later.latestMs);
    for (std::size_t q = 0; q < quantities.size(); ++q) {
        if (!later.quantities[q]) continue;
        if (quantities[q])
            quantities[q]->join(*later.quantities[q]);
        else
            quantities[q] = later.quantities[q];
    }
}

qint64 TrendModel::intervalMs() const {
    // Rounded up, so that a span never holds more than kIntervals of them.
    return (qint64(spanSeconds_) * 1000 + kIntervals - 1) / kIntervals;
}

void TrendModel::setSpanSeconds(int seconds) {
    const qint64 before = intervalMs();
    spanSeconds_ = std::max(1, seconds);
    if (intervals_.empty()) return;
    if (intervalMs() > before) joinIntervals();
    // After a shorter span the next samples go into intervals of its width at once.
    Interval& newest = intervals_.back();
    newest.endMs = std::min(newest.endMs, slotEnd(*newestMs(), intervalMs()));
    dropOlderThan(*newestMs());
}

void TrendModel::add(const QDateTime& time, const PackReading& reading) {
    if (!reading.volts || !reading.amperes) return;
    const qint64 ms = time.toMSecsSinceEpoch();
    // A clock that steps back adds to the newest interval rather than reopening old ones.
    // Intervals fall out of the span only as new ones open, so the count stays within bounds;
    // a gap is drawn before a new one, so a break within an interval waits for the next.
    if (intervals_.empty() || ms >= intervals_.back().endMs) {
        const bool gap = !intervals_.empty() && (breakPending_ || ms - *newestMs() > kGapMs);
        breakPending_ = false;
        intervals_.push_back({slotEnd(ms, intervalMs()), ms, gap, {}});
        dropOlderThan(ms);
    }
    Interval& interval = intervals_.back();
    for (std::size_t q = 0; q < kValueOf.size(); ++q) {
        if (const std::optional<double> value = kValueOf[q](reading))
            interval.add(TrendQuantity(q), {ms, *value});
    }
}

void TrendModel::clear() {
    intervals_.clear();
    breakPending_ = false;
}

QList<QPointF> TrendModel::points(TrendQuantity quantity) const {
    QList<QPointF> result;
    for (const QList<QPointF>& run : runs(quantity)) result.append(run);
    return result;
}

QList<QList<QPointF>> TrendModel::runs(TrendQuantity quantity) const {
    QList<QList<QPointF>> result;
    const std::optional<qint64> newest = newestMs();
    if (!newest) return result;
    const qint64 oldest = *newest - qint64(spanSeconds_) * 1000;
    std::optional<Point> previous;
    bool gap = true;
    for (const Interval& interval : intervals_) {
        gap = gap || interval.afterGap;
        const std::optional<Extremes>& extremes = interval.quantities[std::size_t(quantity)];
        if (!extremes) continue;
        std::array<Point, 4> kept = {extremes->first, extremes->low, extremes->high,
                                     extremes->last};
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Point& a, const Point& b) { return a.ms < b.ms; });
        for (const Point& point : kept) {
            if (point.ms < oldest) continue;
            // The first sample is often the lowest or the last one too.
            if (previous && previous->ms == point.ms && previous->value == point.value) continue;
            if (std::exchange(gap, false)) result.append(QList<QPointF>());
            result.last().append(QPointF(double(point.ms), point.value));
            previous = point;
        }
    }
    return result;
}

std::optional<qint64> TrendModel::newestMs() const {
    if (intervals_.empty()) return std::nullopt;
    // Every sample has a pack voltage.
    return intervals_.back().quantities[std::size_t(TrendQuantity::PackVoltage)]->last.ms;
}

// Each kept interval goes into the longer interval that holds its end.
void TrendModel::joinIntervals() {
    const qint64 width = intervalMs();
    std::deque<Interval> joined;
    for (const Interval& interval : intervals_) {
        const qint64 end = slotEnd(interval.endMs - 1, width);
        if (!joined.empty() && joined.back().endMs == end) {
            joined.back().join(interval);
        } else {
            joined.push_back(interval);
            joined.back().endMs = end;
        }
    }
    intervals_ = std::move(joined);
}

// The span counts back from the newest sample, so a paused link keeps its last picture.
void TrendModel::dropOlderThan(qint64 newestMs) {
    const qint64 oldest = newestMs - qint64(spanSeconds_) * 1000;
    while (intervals_.front().latestMs < oldest) intervals_.pop_front();
}

}  // namespace bms
