/*
 * Simulates the BMC's running-time and energy counters and answers their read and clear requests.
 * A table maps each Counter to the lifetime total it derives from and to its request ids. A
 * lifetime total is a history drawn from a seed plus what the pack has run or moved since. A
 * subtotal is its lifetime total minus that total's value at the subtotal's last clear.
 * RecordCounters holds the history and the clear points. addRecordHandlers registers a read
 * handler for every row and a clear handler for each subtotal.
 */
#include "record_frames.h"

#include "bmc_responder.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "sim_random.h"
#include "telemetry_frames.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace bms::sim {

namespace {

using enum Counter;

struct CounterRow {
    Counter counter;
    Counter lifetime;  // the total it counts from
    std::uint32_t readRequest;
    std::optional<std::uint32_t> clearRequest;  // subtotals only
};

// Rows must stay in the enum's order, because rowOf indexes this array by the counter's value; the
// static_assert below enforces that at compile time.
constexpr CounterRow kCounterRows[] = {
    {CurrentRunSeconds, CurrentRunSeconds, 0x09A00022, std::nullopt},
    {TotalRunSeconds, TotalRunSeconds, 0x09A00024, std::nullopt},
    {RunSubtotal1, TotalRunSeconds, 0x09A00026, 0x09A00028},
    {RunSubtotal2, TotalRunSeconds, 0x09A0002A, 0x09A0002C},
    {TotalChargedKwh, TotalChargedKwh, 0x09A0002E, std::nullopt},
    {ChargedSubtotal1, TotalChargedKwh, 0x09A00030, 0x09A00032},
    {ChargedSubtotal2, TotalChargedKwh, 0x09A00034, 0x09A00036},
    {TotalDischargedKwh, TotalDischargedKwh, 0x09A00038, std::nullopt},
    {DischargedSubtotal1, TotalDischargedKwh, 0x09A0003A, 0x09A0003C},
    {DischargedSubtotal2, TotalDischargedKwh, 0x09A0003E, 0x09A00040},
};

// True only when row i holds counter i for every counter and the table has exactly kCounterCount
// rows.
constexpr bool rowsInCounterOrder() {
    for (int i = 0; i < kCounterCount; ++i)
        if (static_cast<int>(kCounterRows[i].counter) != i) return false;
    return std::size(kCounterRows) == kCounterCount;
}
static_assert(rowsInCounterOrder());

const CounterRow& rowOf(Counter counter) {
    return kCounterRows[static_cast<int>(counter)];
}

// A subtotal takes its unit from its lifetime total, so ChargedSubtotal2 counts as energy through
// TotalChargedKwh.
bool isEnergy(Counter counter) {
    const Counter total = rowOf(counter).lifetime;
    return total == TotalChargedKwh || total == TotalDischargedKwh;
}

// Running times: whole seconds in word 1. Energies: whole kWh in word 1 and the remainder in
// Wh as a single in word 2.
ReplyFrame counterFrame(std::uint32_t requestId, Counter counter, double value) {
    const QString id = hex8(answerIdOf(requestId));
    // For 12.3456 kWh, word 1 holds hex8 of 12 and word 2 the single 345.6 (Wh). A running time of
    // 99.7 s reads 99 in word 1.
    const double whole = std::floor(value);
    if (!isEnergy(counter)) return {id, hex8(static_cast<std::int64_t>(whole)), kUnusedWord};
    return {id, hex8(static_cast<std::int64_t>(whole)),
            floatWord(static_cast<float>((value - whole) * 1000.0))};
}

}  // namespace

RecordCounters::RecordCounters(const PackModel& pack) : pack_(pack) {
    // The history is drawn from a generator seeded from the pack's seed, so it follows the
    // configured seed.
    SimRandom random(pack.config().seed ^ 0x2EC0DD);
    historySeconds_ = std::floor(random.uniform(1.0e6, 4.0e7));
    historyChargedKwh_ = random.uniform(500.0, 50'000.0);
    // Discharged energy starts at 90 to 97 % of the charged energy, so it never starts above it.
    historyDischargedKwh_ = historyChargedKwh_ * random.uniform(0.90, 0.97);
    // The subtotals were last cleared somewhere in that history.
    for (const CounterRow& row : kCounterRows) {
        // Each subtotal's clear point is set to 30 to 95 % of its lifetime total, so every
        // subtotal starts at 5 to 70 % of that total. Lifetime rows leave their entry at 0, and
        // value never reads it.
        if (row.clearRequest)
            clearedAt_[static_cast<std::size_t>(row.counter)] =
                lifetime(row.lifetime) * random.uniform(0.3, 0.95);
    }
}

// Only the four lifetime counters are computed here; any subtotal falls to the default and yields
// 0, which is why callers pass row.lifetime.
double RecordCounters::lifetime(Counter counter) const {
    const double runSeconds = static_cast<double>(pack_.runMilliseconds()) / 1000.0;
    switch (counter) {
        case CurrentRunSeconds:
            return runSeconds;
        case TotalRunSeconds:
            return historySeconds_ + runSeconds;
        case TotalChargedKwh:
            return historyChargedKwh_ + pack_.chargedKwh();
        case TotalDischargedKwh:
            return historyDischargedKwh_ + pack_.dischargedKwh();
        default:
            return 0.0;
    }
}

double RecordCounters::value(Counter counter) const {
    const CounterRow& row = rowOf(counter);
    const double total = lifetime(row.lifetime);
    if (!row.clearRequest) return total;
    // With a lifetime total of 1000 kWh and a clear at 700, the subtotal reads 300.
    return total - clearedAt_[static_cast<std::size_t>(counter)];
}

void RecordCounters::clear(Counter counter) {
    const CounterRow& row = rowOf(counter);
    // Clearing records the present lifetime value, so the subtotal reads 0 right after and then
    // grows with the pack. For a lifetime counter nothing changes.
    if (row.clearRequest) clearedAt_[static_cast<std::size_t>(counter)] = lifetime(row.lifetime);
}

void addRecordHandlers(BmcResponder& responder, RecordCounters& counters) {
    for (const CounterRow& row : kCounterRows) {
        // counters is captured by reference, so it must outlive the responder's handlers. The row
        // is captured by value.
        responder.setHandler(row.readRequest, [&counters, row](const CanRequest&) {
            return QList<ReplyFrame>{
                counterFrame(row.readRequest, row.counter, counters.value(row.counter))};
        });
        if (!row.clearRequest) continue;
        // The clear is acknowledged on the answer id of the clear request, not on that of the read
        // request.
        responder.setHandler(*row.clearRequest, [&counters, row](const CanRequest&) {
            counters.clear(row.counter);
            return QList<ReplyFrame>{
                {hex8(answerIdOf(*row.clearRequest)), QStringLiteral("AAFFFFFF"), kUnusedWord}};
        });
    }
}

}  // namespace bms::sim
