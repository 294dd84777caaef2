// The whole receive path under a saturated bus: the simulator program (bmc-sim) sends summary
// frames unprompted at a fixed rate over TCP, and a real main window, connected through its
// own TCP client, handles them as the tool does. Scenarios: 0 the main window alone; 1 with
// the frame monitor open; 2 with every window open and cell reading on; 3 as 2, with a CSV
// recording running.
// Reported per scenario:
//   cpu_us_per_line  CPU time of this process (the tool) per received line
//   lines, lost      lines received, and lines the simulator wrote that never arrived
//   late_p99_ms      how late a 10 ms timer fires at the 99th percentile (the event loop's
//                    responsiveness), late_max_ms the worst
// The simulator closes the connection after a fixed number of lines, so every line it wrote
// is accounted for. Arguments: scenario, lines per second, seconds.
//
//   bms_bench --benchmark_filter=ReceiveBurst

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "bench_link.h"
#include "bench_window.h"
#include "controls/control_index.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "core/link_manager.h"

namespace {

enum Scenario { MainWindowOnly, FrameMonitorOpen, CellReadingAllWindows, AllWindowsRecording };

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A timer that re-arms itself and records how late each tick fired.
class LatenessProbe {
public:
    static constexpr int kPeriodMs = 10;

    LatenessProbe() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            latenessMs_.push_back(std::max(0.0, clock_.nsecsElapsed() / 1e6 - kPeriodMs));
            arm();
        });
    }
    void arm() {
        clock_.start();
        timer_.start(kPeriodMs);
    }
    void stop() { timer_.stop(); }
    double percentile(double p) {
        if (latenessMs_.empty()) return 0.0;
        std::sort(latenessMs_.begin(), latenessMs_.end());
        return latenessMs_[std::min(latenessMs_.size() - 1, std::size_t(p * latenessMs_.size()))];
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    std::vector<double> latenessMs_;
};

void BM_ReceiveBurst(benchmark::State& state) {
    const auto scenario = Scenario(state.range(0));
    const qint64 rate = state.range(1);
    const qint64 lines = rate * state.range(2);

    bms::bench::BenchWindow bench;
    bms::MainWindow& window = bench.window;
    const bms::ControlIndex& controls = window.controls();
    if (scenario == FrameMonitorOpen) window.windows().open(bms::WindowId::FrameMonitor);
    QTemporaryDir recordingDir;
    if (scenario == CellReadingAllWindows || scenario == AllWindowsRecording) {
        for (const bms::WindowInfo& info : bms::windowCatalog())
            if (info.id != bms::WindowId::ErrorNotice) window.windows().open(info.id);
        controls.get<QCheckBox>("读取单体信息选择框")->setChecked(true);
    }
    if (scenario == AllWindowsRecording) {
        // A CSV recording started as the trend window starts it.
        QWidget* trends = window.windows().find(bms::WindowId::Trends);
        trends->findChild<QLineEdit*>(QStringLiteral("recordingPathEdit"))
            ->setText(recordingDir.filePath(QStringLiteral("burst.csv")));
        trends->findChild<QAbstractButton*>(QStringLiteral("recordingStartButton"))->click();
    }

    QProcess simulator;
    const quint16 port = bms::bench::startSimulatorProgram(
        simulator, {QStringLiteral("--burst"), QString::number(rate),
                    QStringLiteral("--drop-after"), QString::number(lines)});
    if (port == 0) {
        state.SkipWithError("bmc-sim did not start");
        return;
    }
    bms::bench::useSimulator(window, port);

    LatenessProbe probe;
    double cpu = 0.0;
    qint64 received = 0;
    for (auto _ : state) {
        bms::bench::connectButton(window)->click();
        if (!bms::bench::runEventsUntil([&] { return bms::bench::offersStop(window); }, 10000)) {
            state.SkipWithError("the tool did not connect");
            break;
        }
        const double cpuBefore = cpuSeconds();
        const qint64 receivedBefore = window.links().receivedLines();
        probe.arm();
        // The simulator closes the connection once it has written every line.
        const int limitMs = int(2000 * state.range(2) + 20000);
        if (!bms::bench::runEventsUntil([&] { return !bms::bench::offersStop(window); }, limitMs))
            state.SkipWithError("the burst did not end");
        probe.stop();
        cpu = cpuSeconds() - cpuBefore;
        received = window.links().receivedLines() - receivedBefore;
        state.SetIterationTime(cpu);
    }
    simulator.kill();
    simulator.waitForFinished();

    state.counters["cpu_us_per_line"] = received > 0 ? 1e6 * cpu / double(received) : 0.0;
    state.counters["lines"] = double(window.links().receivedLines());
    state.counters["lost"] = double(lines - window.links().receivedLines());
    state.counters["late_p99_ms"] = probe.percentile(0.99);
    state.counters["late_max_ms"] = probe.percentile(1.0);
}
BENCHMARK(BM_ReceiveBurst)
    ->ArgNames({"scenario", "rate", "s"})
    ->Args({MainWindowOnly, 8000, 20})
    ->Args({FrameMonitorOpen, 8000, 20})
    ->Args({CellReadingAllWindows, 8000, 20})
    ->Args({AllWindowsRecording, 8000, 20})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
