// The trend over long runs at a saturated bus: samples at 8,000 a second on a test clock,
// added as the feed adds them, with the latest pack reading. The store stays within its bound
// whatever the span, the oldest and newest samples stay right, and every interval keeps the lowest
// and highest value fed in it, also after a longer span joined the intervals.

#include <gtest/gtest.h>

#include <QDateTime>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "core/live_telemetry.h"
#include "trends/trend_model.h"

namespace bms {
namespace {

constexpr qint64 kSamplesPerMs = 8;
// The expected extremes are kept per this many milliseconds: every interval width the spans
// of the trend window use is a multiple of it.
constexpr qint64 kStepMs = 100;

// Sample n: values that wander and jump, so that an interval's lowest and highest value fall
// anywhere in it, not on its first or last sample.
std::array<double, kTrendQuantities> valuesOf(qint64 n) {
    return {
        380.0 + double(n * 7919 % 4001) * 0.01,      // V
        -150.0 + double(n * 104729 % 30011) * 0.01,  // A
        double(n / 1000 % 1001) * 0.1,               // %: from the cell extremes every 1000 samples
        double(n / 1000 * 37 % 251),                 // mV: highest minus lowest cell
    };
}

// Points compared exactly: QPointF compares fuzzily, which would take two times a
// millisecond apart for equal.
using XY = std::pair<double, double>;
XY xy(const QPointF& point) {
    return {point.x(), point.y()};
}

struct Range {
    double low = INFINITY;
    double high = -INFINITY;
    void add(double value) {
        if (value < low) low = value;
        if (value > high) high = value;
    }
};

class TrendHistoryTest : public ::testing::Test {
protected:
    // Feeds `seconds` of samples, checking the bound after every second of them.
    void feedSeconds(qint64 seconds) {
        for (qint64 second = 0; second < seconds && !HasFatalFailure(); ++second) {
            for (qint64 step = 0; step < 1000 / kStepMs; ++step) {
                std::array<Range, kTrendQuantities> ranges;
                for (qint64 sample = 0; sample < kStepMs * kSamplesPerMs; ++sample, ++fed) {
                    if (fed % kSamplesPerMs == 0) now = kStart.addMSecs(fed / kSamplesPerMs);
                    const std::array<double, kTrendQuantities> values = valuesOf(fed);
                    if (fed % 1000 == 0) {
                        reading.socPercent = values[2];
                        reading.lowestCellMv = 3200;
                        reading.highestCellMv = 3200 + int(values[3]);
                    }
                    reading.volts = values[0];
                    reading.amperes = values[1];
                    history.add(now, reading);
                    for (int q = 0; q < kTrendQuantities; ++q) ranges[q].add(values[q]);
                }
                expected.push_back(ranges);
            }
            checkBound();
        }
    }

    void checkBound() {
        ASSERT_LE(history.intervalCount(), TrendModel::kMaxIntervals)
            << now.toString().toStdString();
    }

    // Of every interval of the model's width that starts at fromMs or later, the points
    // show the lowest and highest value fed in it, and no such interval is missing.
    void expectExtremesKept(qint64 fromMs) {
        const qint64 width = history.intervalMs();
        ASSERT_EQ(width % kStepMs, 0);
        for (int q = 0; q < kTrendQuantities; ++q) {
            std::map<qint64, Range> fedRanges;
            for (std::size_t step = 0; step < expected.size(); ++step) {
                const qint64 intervalStart = (startMs() + qint64(step) * kStepMs) / width * width;
                if (intervalStart < fromMs) continue;
                fedRanges[intervalStart].add(expected[step][q].low);
                fedRanges[intervalStart].add(expected[step][q].high);
            }
            std::map<qint64, Range> shownRanges;
            for (const QPointF& point : history.points(TrendQuantity(q))) {
                const qint64 intervalStart = qint64(point.x()) / width * width;
                if (intervalStart >= fromMs) shownRanges[intervalStart].add(point.y());
            }
            ASSERT_EQ(shownRanges.size(), fedRanges.size()) << "quantity " << q;
            for (const auto& [intervalStart, fedRange] : fedRanges) {
                const Range& shown = shownRanges[intervalStart];
                ASSERT_EQ(shown.low, fedRange.low) << "quantity " << q << " at " << intervalStart;
                ASSERT_EQ(shown.high, fedRange.high) << "quantity " << q << " at " << intervalStart;
            }
        }
    }
    // Where the span starts, counted back from the newest sample.
    qint64 spanStartMs() { return *history.newestMs() - history.spanSeconds() * 1000; }

    static qint64 startMs() { return kStart.toMSecsSinceEpoch(); }
    // Sample n as drawn: its time and its value of the quantity.
    static XY pointOf(qint64 n, TrendQuantity quantity) {
        return {double(startMs() + n / kSamplesPerMs), valuesOf(n)[std::size_t(quantity)]};
    }
    // The point is one of the samples fed in its millisecond.
    static bool isSample(const QPointF& point, TrendQuantity quantity) {
        const qint64 first = (qint64(point.x()) - startMs()) * kSamplesPerMs;
        for (qint64 n = first; n < first + kSamplesPerMs; ++n)
            if (pointOf(n, quantity) == xy(point)) return true;
        return false;
    }

    static inline const QDateTime kStart = QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    TrendModel history;
    PackReading reading;
    QDateTime now = kStart;
    qint64 fed = 0;
    std::vector<std::array<Range, kTrendQuantities>> expected;  // per kStepMs from the start
};

TEST_F(TrendHistoryTest, AnHourWithTheHourSpanKeepsItsFirstAndLastSampleAndEveryIntervalsExtremes) {
    history.setSpanSeconds(3600);
    feedSeconds(3600);
    EXPECT_EQ(*history.newestMs(), startMs() + 3600 * 1000 - 1);
    for (int q = 0; q < kTrendQuantities; ++q) {
        const QList<QPointF> points = history.points(TrendQuantity(q));
        ASSERT_LE(points.size(), 4 * TrendModel::kMaxIntervals);
        EXPECT_EQ(xy(points.first()), pointOf(0, TrendQuantity(q))) << "quantity " << q;
        EXPECT_EQ(xy(points.last()), pointOf(fed - 1, TrendQuantity(q))) << "quantity " << q;
    }
    expectExtremesKept(startMs());
}

// Ten minutes unless picked otherwise: of twelve minutes the last ten stay. A longer span
// joins their intervals, a shorter one drops what falls out of it, and the samples after it go
// into its shorter intervals.
TEST_F(TrendHistoryTest, TheDefaultSpanKeepsTheLastTenMinutesThroughEveryOtherSpan) {
    const auto expectOldestPointOnTheSpanStart = [this](qint64 within) {
        const QPointF oldest = history.points(TrendQuantity::PackVoltage).first();
        EXPECT_GE(oldest.x(), double(spanStartMs()));
        EXPECT_LT(oldest.x(), double(spanStartMs() + within));
        EXPECT_TRUE(isSample(oldest, TrendQuantity::PackVoltage));
    };
    feedSeconds(12 * 60);
    const XY newest = pointOf(fed - 1, TrendQuantity::PackVoltage);
    const qint64 tenMinutesBack = spanStartMs();
    expectOldestPointOnTheSpanStart(history.intervalMs());
    expectExtremesKept(tenMinutesBack);

    for (const int minutes : {30, 60, 5, 1}) {
        SCOPED_TRACE(minutes);
        history.setSpanSeconds(minutes * 60);
        checkBound();
        const QList<QPointF> points = history.points(TrendQuantity::PackVoltage);
        EXPECT_EQ(xy(points.last()), newest);
        if (minutes > 10) {
            expectExtremesKept(tenMinutesBack);
        } else {
            // The intervals kept are still those of the hour span.
            expectOldestPointOnTheSpanStart(3600 * 1000 / TrendModel::kIntervals);
        }
    }
    feedSeconds(61);
    EXPECT_EQ(history.intervalMs(), 60 * 1000 / TrendModel::kIntervals);
    expectOldestPointOnTheSpanStart(history.intervalMs());
    expectExtremesKept(spanStartMs());
}

// A break before every sample and a long gap now and then: each opens at most one interval,
// so the store stays within its bound and so do the lines drawn.
TEST(TrendGapsTest, BreaksAndGapsKeepTheStoreWithinItsBound) {
    TrendModel model;
    PackReading reading;
    reading.volts = 400;
    reading.amperes = 1;
    QDateTime now(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    for (int sample = 0; sample < 20 * 60 * 10; ++sample) {  // 20 minutes, every 100 ms
        model.breakSeries();
        now = now.addMSecs(sample % 1000 == 999 ? TrendModel::kGapMs + 1000 : 100);
        model.add(now, reading);
        ASSERT_LE(model.intervalCount(), TrendModel::kMaxIntervals) << sample;
    }
    const qsizetype lines = model.runs(TrendQuantity::PackVoltage).size();
    EXPECT_GT(lines, TrendModel::kIntervals / 2);
    EXPECT_LE(lines, TrendModel::kMaxIntervals);
}

}  // namespace
}  // namespace bms
