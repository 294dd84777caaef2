// Received lines per second through dispatchLine and routeFrame, for the mix the BMC sends
// while polled: the six summary frames and cell messages, with empty decoder slots.

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "core/frame_router.h"
#include "core/gateway.h"

namespace {

const char* const kSummaryAndCellMix[] = {
    "T,075BCD15,7,09A10001,43480000,43F00000,\r\n", "T,075BCD15,7,09A10002,43960000,43B40000,\r\n",
    "T,075BCD15,7,09A10003,C2C80000,43C80000,\r\n", "T,075BCD15,7,09A10004,83E80D05,0CE41A14,\r\n",
    "T,075BCD15,7,09A10005,00001E1C,1AC03D37,\r\n", "T,075BCD15,7,09A10006,41200000,41A00000,\r\n",
    "T,075BCD15,7,09A11101,10100CE4,0CE50CE6,\r\n", "T,075BCD15,7,09A11201,0CE70CE8,0CE90CEA,\r\n",
    "T,075BCD15,7,09A11301,0CEB0CEC,0CED0CEE,\r\n", "T,075BCD15,7,09A11401,0CEF0CF0,0CF10CF2,\r\n",
};

void BM_DispatchAndRoute(benchmark::State& state) {
    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    // Routing alone: every decoder slot empty.
    for (int slot = 0; slot < int(bms::DecoderSlot::Count); ++slot)
        window.router().setDecoder(bms::DecoderSlot(slot), {});
    bms::Gateway& gateway = window.gateway();
    std::size_t next = 0;
    for (auto _ : state) {
        gateway.dispatchLine(QByteArrayView(kSummaryAndCellMix[next]));
        next = (next + 1) % std::size(kSummaryAndCellMix);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchAndRoute);

}  // namespace
