#pragma once

// The pack over time: one sample per pack voltage and current frame, with the state of charge
// and the cell voltage spread known at that moment, kept for a span of time (ten minutes
// unless the engineer picks another).

#include <QDateTime>

#include <deque>
#include <optional>

namespace bms {

struct PackReading;

struct TrendSample {
    QDateTime time;
    double volts = 0;
    double amperes = 0;
    std::optional<double> socPercent;
    std::optional<int> cellSpreadMv;
};

class TrendModel {
public:
    static constexpr int kDefaultSpanSeconds = 600;

    int spanSeconds() const { return spanSeconds_; }
    // A shorter span drops the samples that fall out of it at once.
    void setSpanSeconds(int seconds);

    // A pack reading without voltage or current adds nothing.
    void add(const QDateTime& time, const PackReading& reading);
    const std::deque<TrendSample>& samples() const { return samples_; }
    void clear() { samples_.clear(); }

private:
    void dropOld();

    int spanSeconds_ = kDefaultSpanSeconds;
    std::deque<TrendSample> samples_;
};

}  // namespace bms
