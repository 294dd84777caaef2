#pragma once

// The pack over time: pack voltage, current, state of charge and cell voltage spread, for a
// span of time counted back from the newest sample (ten minutes unless the engineer picks
// another). A sample comes with every pack voltage and current frame, hundreds a second on a
// busy bus, so the span is cut into kIntervals intervals and each interval keeps only the
// first, lowest, highest and last value of each quantity: the store and the plot stay the
// same size whatever the line rate, and every peak and dip still shows. Where no sample came
// for longer than kGapMs, or the link was closed between two samples, the plot has a gap.

#include <QDateTime>
#include <QList>
#include <QPointF>

#include <array>
#include <deque>
#include <optional>

namespace bms {

struct PackReading;

enum class TrendQuantity { PackVoltage, PackCurrent, StateOfCharge, CellSpread };
inline constexpr int kTrendQuantities = 4;

class TrendModel {
public:
    static constexpr int kDefaultSpanSeconds = 600;
    // One interval per 200 ms over a minute, per 12 s over an hour: with the four values of
    // each, 1200 points a plot, more than the plot is wide, and what draws them stays small.
    static constexpr int kIntervals = 300;
    // The intervals of the span, the one cut by its start, and the one the newest sample
    // opened.
    static constexpr int kMaxIntervals = kIntervals + 2;
    // Twice the slowest status poll: samples further apart than this have a gap between them,
    // drawn between two intervals. Over the longest spans an interval is wider (12 s over an
    // hour), and a shorter gap within one is not drawn; it would be narrower than a pixel.
    static constexpr qint64 kGapMs = 6000;

    int spanSeconds() const { return spanSeconds_; }
    // A shorter span drops the samples that fall out of it at once; a longer one joins the
    // kept intervals into its longer ones.
    void setSpanSeconds(int seconds);
    qint64 intervalMs() const;

    // A pack reading without voltage or current adds nothing.
    void add(const QDateTime& time, const PackReading& reading);
    // The next sample comes after a gap, however soon (but in the next interval).
    void breakSeries() { breakPending_ = true; }
    void clear();
    // The quantity's points within the span, x in milliseconds since the epoch, in time
    // order: of each interval its first, lowest, highest and last value, each sample once.
    QList<QPointF> points(TrendQuantity quantity) const;
    // The same points cut at the gaps: each run is drawn as a line of its own.
    QList<QList<QPointF>> runs(TrendQuantity quantity) const;
    // The time of the newest sample, in milliseconds since the epoch.
    std::optional<qint64> newestMs() const;
    int intervalCount() const { return int(intervals_.size()); }

private:
    struct Point {
        qint64 ms = 0;
        double value = 0;
    };
    struct Extremes {
        Point first, low, high, last;
        explicit Extremes(Point point) : first(point), low(point), high(point), last(point) {}
        void add(Point point);
        void join(const Extremes& later);
    };
    struct Interval {
        qint64 endMs = 0;       // takes the samples before this time
        qint64 latestMs = 0;    // its latest sample, even after the clock stepped back
        bool afterGap = false;  // no line joins it to the interval before
        std::array<std::optional<Extremes>, kTrendQuantities> quantities;
        void add(TrendQuantity quantity, Point point);
        void join(const Interval& later);
    };

    void joinIntervals();
    // Drops the intervals whose samples all lie before the span that ends at newestMs.
    void dropOlderThan(qint64 newestMs);

    int spanSeconds_ = kDefaultSpanSeconds;
    std::deque<Interval> intervals_;
    bool breakPending_ = false;
};

}  // namespace bms
