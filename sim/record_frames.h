#pragma once

// The BMC's counters of running time and of charged and discharged energy: the lifetime
// totals carry on from a history drawn from the pack's seed, grow with the pack's run, and
// the resettable subtotals count from their last clear. Each counter has a read request; a
// subtotal also has a clear request, acknowledged with AA.

#include "pack_model.h"

#include <array>
#include <cstdint>

namespace bms::sim {

class BmcResponder;

enum class Counter {
    CurrentRunSeconds,
    TotalRunSeconds,
    RunSubtotal1,
    RunSubtotal2,
    TotalChargedKwh,
    ChargedSubtotal1,
    ChargedSubtotal2,
    TotalDischargedKwh,
    DischargedSubtotal1,
    DischargedSubtotal2,
};
inline constexpr int kCounterCount = 10;

class RecordCounters {
public:
    explicit RecordCounters(const PackModel& pack);

    // Seconds for the running times, kWh for the energies.
    double value(Counter counter) const;
    // A subtotal starts again from 0; lifetime counters cannot be cleared.
    void clear(Counter counter);

private:
    double lifetime(Counter counter) const;

    const PackModel& pack_;
    // What each lifetime counter held when the simulated BMC started.
    double historySeconds_;
    double historyChargedKwh_;
    double historyDischargedKwh_;
    // The lifetime value at each subtotal's last clear (unused for lifetime counters).
    std::array<double, kCounterCount> clearedAt_{};
};

// Answers the read and clear requests of every counter.
void addRecordHandlers(BmcResponder& responder, RecordCounters& counters);

}  // namespace bms::sim
