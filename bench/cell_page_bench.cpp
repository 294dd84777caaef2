// Received cell lines per second through dispatchLine, routeFrame and the cell page while cell
// reading is on: the seven answers for the viewed BIC, each drawn into its labels.

#include <QCheckBox>

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "controls/control_index.h"
#include "core/gateway.h"

namespace {

const char* const kCellAnswers[] = {
    "T,075BCD15,7,09A11101,1008A005,1AFF8004,\r\n", "T,075BCD15,7,09A11201,0CE40CE5,0CE60CE7,\r\n",
    "T,075BCD15,7,09A11301,0CE80CE9,0CEA0CEB,\r\n", "T,075BCD15,7,09A11401,0CEC0CED,0CEE0CEF,\r\n",
    "T,075BCD15,7,09A11501,0CF00CF1,0CF20CF3,\r\n", "T,075BCD15,7,09A11601,1900F600,1B001C00,\r\n",
    "T,075BCD15,7,09A11701,1D001E00,1F002000,\r\n",
};

void BM_CellAnswers(benchmark::State& state) {
    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    bms::Gateway& gateway = window.gateway();
    // The installed count enables reading; ticking it plans BIC 1.
    gateway.dispatchLine(QByteArrayView("T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n"));
    auto* reading = window.controls().get<QCheckBox>("读取单体信息选择框");
    reading->click();
    if (!reading->isChecked()) {
        state.SkipWithError("cell reading could not be ticked");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        gateway.dispatchLine(QByteArrayView(kCellAnswers[next]));
        next = (next + 1) % std::size(kCellAnswers);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellAnswers);

}  // namespace
