#pragma once

// A sequence of steps with pauses between them, run by a timer while the event loop goes on
// (replies are decoded during a pause). A window owns one: one sequence at a time, cancelled
// when the window goes. A step returns the pause before the next step, or kFinished.
//
// Tests drive the pauses with a manual clock: useManualClock() stops the timer from running,
// and advance() lets the given time pass.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace bms {

class PausedSequence : public QObject {
    Q_OBJECT
public:
    static constexpr int kFinished = -1;
    using Step = std::function<int()>;

    explicit PausedSequence(QObject* parent = nullptr);

    bool running() const { return bool(step_); }
    // Runs the first step at once; false, and nothing run, while a sequence is running.
    bool start(Step step);
    void cancel();

    void useManualClock();
    // Manual clock: lets `milliseconds` pass, running every step that falls due.
    void advance(int milliseconds);

private:
    void runStep();
    void schedule(int pause);

    std::shared_ptr<Step> step_;  // kept alive by runStep while it runs
    QTimer timer_;
    bool manual_ = false;
    int remaining_ = 0;  // manual clock: time until the next step
};

}  // namespace bms
