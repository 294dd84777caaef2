/*
 * Runs its steps on two single-shot timers. next_ starts each step from the event loop with no
 * delay, and timeout_ ends a step as NoAnswer. waiting_ makes sure each step ends only once, and
 * only that end queues the next step.
 */
#include "core/step_sequence.h"

namespace bms {

StepSequence::StepSequence(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kDefaultTimeoutMs);
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&timeout_, &QTimer::timeout, this, [this] { finishStep(Outcome::NoAnswer); });
    connect(&next_, &QTimer::timeout, this, &StepSequence::runStep);
}

bool StepSequence::start(std::size_t count, Send send) {
    if (running_) return false;
    send_ = std::move(send);
    count_ = count;
    results_.clear();
    running_ = true;
    // The first step runs on the next turn of the event loop, never inside start.
    next_.start();
    return true;
}

void StepSequence::cancel() {
    if (!running_) return;
    running_ = false;
    waiting_ = false;
    timeout_.stop();
    next_.stop();
    emit finished(true);
}

void StepSequence::runStep() {
    if (!running_) return;
    // With a count of 0 the sequence reports finished(false) on its first turn.
    if (results_.size() == count_) {
        running_ = false;
        emit finished(false);
        return;
    }
    waiting_ = true;
    timeout_.start();
    // A send that fails ends the step at once as NotSent, and finishStep stops the timer.
    if (!send_(results_.size())) finishStep(Outcome::NotSent);
}

void StepSequence::finishStep(Outcome outcome, const QString& value) {
    // An answer that arrives after the timeout or after cancel is ignored.
    if (!waiting_) return;
    waiting_ = false;
    timeout_.stop();
    results_.push_back({outcome, value});
    emit stepFinished(int(results_.size()) - 1);
    if (running_) next_.start();
}

}  // namespace bms
