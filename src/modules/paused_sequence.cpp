/*
 * Runs a chain of steps, each returning the pause before the next, on a single-shot timer or,
 * after useManualClock, on time counted out by advance. start runs the first step at once, and
 * runStep schedules the next until a step returns kFinished or the sequence is cancelled.
 */
#include "modules/paused_sequence.h"

namespace bms {

PausedSequence::PausedSequence(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PausedSequence::runStep);
}

bool PausedSequence::start(Step step) {
    if (running()) return false;
    step_ = std::make_shared<Step>(std::move(step));
    runStep();
    return true;
}

void PausedSequence::cancel() {
    timer_.stop();
    step_ = nullptr;
}

void PausedSequence::useManualClock() {
    manual_ = true;
    if (timer_.isActive()) {
        remaining_ = timer_.remainingTime();
        timer_.stop();
    }
}

void PausedSequence::advance(int milliseconds) {
    // Example: with 300 remaining, advance(500) runs the due step, and the 200 left over is taken
    // from its new pause.
    while (manual_ && running() && milliseconds >= remaining_) {
        milliseconds -= remaining_;
        remaining_ = 0;
        runStep();
    }
    if (running()) remaining_ -= milliseconds;
}

void PausedSequence::runStep() {
    // A step may cancel its own sequence (closing the window, say), and a new one may start.
    const std::shared_ptr<Step> step = step_;
    const int pause = (*step)();
    if (step_ != step) return;
    if (pause == kFinished) {
        step_ = nullptr;
        return;
    }
    schedule(pause);
}

void PausedSequence::schedule(int pause) {
    if (manual_)
        remaining_ = pause;
    else
        timer_.start(pause);
}

}  // namespace bms
