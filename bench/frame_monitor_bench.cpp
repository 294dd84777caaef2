// Received lines per second through dispatchLine while the frame monitor is open and logging
// every line: the summary frames the BMC answers each status poll with, and a register answer
// that the monitor's decoder explains. The event loop runs between blocks of lines, so the
// cost of showing them is part of the figure.

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "controls/control_index.h"
#include "controls/window_registry.h"
#include "core/gateway.h"
#include "core/log_box.h"

namespace {

constexpr std::size_t kLinesPerBlock = 50;  // about 2 KB of TCP data

const char* const kPolledMix[] = {
    "T,075BCD15,7,09A10001,43480000,43F00000,\r\n", "T,075BCD15,7,09A10002,43960000,43B40000,\r\n",
    "T,075BCD15,7,09A10003,C2C80000,43C80000,\r\n", "T,075BCD15,7,09A10004,83E80D05,0CE41A14,\r\n",
    "T,075BCD15,7,09A10005,00001E1C,1AC03D37,\r\n", "T,075BCD15,7,09A10006,41200000,41A00000,\r\n",
    "T,075BCD15,7,09A21070,91001000,00AB0000,\r\n",
};

void BM_FrameMonitorLogging(benchmark::State& state) {
    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    window.windows().open(bms::WindowId::FrameMonitor);
    const bms::ControlIndex& monitor = *window.windows().controls(bms::WindowId::FrameMonitor);
    monitor.get<QLineEdit>("自有标准协议接收的CANID编辑框")->setText(QStringLiteral("09A21070"));
    bms::Gateway& gateway = window.gateway();
    std::size_t next = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        gateway.dispatchLine(QByteArrayView(kPolledMix[next]));
        next = (next + 1) % std::size(kPolledMix);
        // The link delivers a burst in blocks of lines, one block per pass of the event
        // loop, where the monitor's boxes refresh when due.
        if (++count % kLinesPerBlock == 0) QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    // Lines the received-data box shows at the end: proof that the refresh took place.
    state.counters["shown"] = double(monitor.get<bms::LogBox>("接收数据编辑框")->blockCount());
}
BENCHMARK(BM_FrameMonitorLogging);

}  // namespace
