// Register replies per second through dispatchLine, the routing table and the register engine
// into an open DC meter window: live readings (each flashing its label and recomputing the
// power) and the halves of an energy total, as a meter reporting steadily sends them.

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "controls/window_registry.h"
#include "core/gateway.h"

namespace {

const char* const kMeterReplies[] = {
    "T,075BCD15,7,09A210D0,34000000,4356CCCD,\r\n",  // voltage 214.8 V
    "T,075BCD15,7,09A210D0,34000004,C1A40000,\r\n",  // current -20.5 A
    "T,075BCD15,7,09A210D0,34000008,43FA0000,\r\n",  // forward total, fraction
    "T,075BCD15,7,09A210D0,3400000C,000004D2,\r\n",  // forward total, whole
    "T,075BCD15,7,09A210DF,0200000E,42A20000,\r\n",  // voltage range
};

void BM_DcMeterReplies(benchmark::State& state) {
    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    if (!window.windows().open(bms::WindowId::DcMeter)) {
        state.SkipWithError("the DC meter window did not open");
        return;
    }
    bms::Gateway& gateway = window.gateway();
    std::size_t next = 0;
    for (auto _ : state) {
        gateway.dispatchLine(QByteArrayView(kMeterReplies[next]));
        next = (next + 1) % std::size(kMeterReplies);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DcMeterReplies);

}  // namespace
