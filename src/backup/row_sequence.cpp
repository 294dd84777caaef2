#include "backup/row_sequence.h"

namespace bms {

RowSequence::RowSequence(ParameterEngine& engine, QObject* parent)
    : QObject(parent), engine_(engine) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kDefaultTimeoutMs);
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&timeout_, &QTimer::timeout, this, [this] { finishStep(Outcome::NoAnswer); });
    connect(&next_, &QTimer::timeout, this, &RowSequence::runStep);
    connect(&engine, &ParameterEngine::answered, this, &RowSequence::onAnswer);
}

bool RowSequence::start(std::vector<Step> steps) {
    if (running_) return false;
    steps_ = std::move(steps);
    results_.clear();
    running_ = true;
    next_.start();
    return true;
}

void RowSequence::cancel() {
    if (!running_) return;
    running_ = false;
    waiting_ = false;
    timeout_.stop();
    next_.stop();
    emit finished(true);
}

void RowSequence::runStep() {
    if (!running_) return;
    if (results_.size() == steps_.size()) {
        running_ = false;
        emit finished(false);
        return;
    }
    const Step& step = steps_[results_.size()];
    if (step.write) {
        if (!engine_.save(*step.row, step.content)) {
            finishStep(Outcome::NotSent);
            return;
        }
    } else {
        engine_.read(*step.row);
    }
    waiting_ = true;
    timeout_.start();
}

void RowSequence::onAnswer(const ParameterRow* row, ParameterEngine::Answer answer,
                           const QString& shown) {
    if (!waiting_ || row != steps_[results_.size()].row) return;
    const bool write = steps_[results_.size()].write;
    if (!write && answer == ParameterEngine::Answer::Value) finishStep(Outcome::Value, shown);
    if (write && answer == ParameterEngine::Answer::Done) finishStep(Outcome::Done);
    if (write && answer == ParameterEngine::Answer::Refused) finishStep(Outcome::Refused);
}

void RowSequence::finishStep(Outcome outcome, const QString& value) {
    waiting_ = false;
    timeout_.stop();
    results_.push_back({outcome, value});
    emit stepFinished(int(results_.size()) - 1);
    // The next request goes out from the event loop, never from inside a decoder.
    if (running_) next_.start();
}

}  // namespace bms
