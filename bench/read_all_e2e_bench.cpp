// Reading every parameter page at once, as the engineer's "Read all" does it: a real main window
// connected over TCP to the simulator program reads every row of every parameter page, one
// request at a time, each waiting for its answer. Reported:
//   rows           the rows read
//   ms_per_row     the wall time per row: the round trip through sockets, the simulator, the
//                  decoders and the step sequence
//   unanswered     rows that did not answer (0 against the simulator)
//
//   bms_bench --benchmark_filter=ReadAllParameterPages

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <benchmark/benchmark.h>

#include "bench_link.h"
#include "bench_window.h"
#include "core/read_all.h"
#include "params/parameter_read_all.h"

namespace {

void BM_ReadAllParameterPages(benchmark::State& state) {
    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    QProcess simulator;
    const quint16 port = bms::bench::startSimulatorProgram(simulator, {});
    if (port == 0) {
        state.SkipWithError("bmc-sim did not start");
        return;
    }
    bms::bench::useSimulator(window, port);
    bms::bench::connectButton(window)->click();
    if (!bms::bench::runEventsUntil([&] { return window.flags().bicCountKnown; }, 10000)) {
        state.SkipWithError("the tool did not connect");
        return;
    }
    // The parameter pages' bars all run on the main window's one read-all.
    auto* readAll = window.findChild<bms::ReadAll*>(QString(), Qt::FindDirectChildrenOnly);
    int rows = 0;
    int unanswered = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        rows = 0;
        unanswered = 0;
        for (const bms::ReadAllPage& page : bms::kReadAllPages) {
            QEventLoop loop;
            QObject::connect(readAll, &bms::ReadAll::finished, &loop, &QEventLoop::quit);
            window.controls()
                .get<QAbstractButton>(QString::fromLatin1(page.stem) + QStringLiteral("Button"))
                ->click();
            if (readAll->isRunning()) loop.exec();
            rows += readAll->total();
            unanswered += int(readAll->unansweredLabels().size());
        }
        seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
    }
    simulator.kill();
    simulator.waitForFinished();
    state.counters["rows"] = rows;
    state.counters["ms_per_row"] = rows > 0 ? 1e3 * seconds / rows : 0.0;
    state.counters["unanswered"] = unanswered;
}
BENCHMARK(BM_ReadAllParameterPages)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
