#include "backup/row_sequence.h"

namespace bms {

namespace {

constexpr int kBicPollMs = 10;

}  // namespace

RowSequence::RowSequence(ParameterEngine& engine, BicPageAccess* bics, QObject* parent)
    : QObject(parent), engine_(engine), bics_(bics) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kDefaultTimeoutMs);
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&timeout_, &QTimer::timeout, this, [this] { finishStep(Outcome::NoAnswer); });
    bicPoll_.setInterval(kBicPollMs);
    connect(&next_, &QTimer::timeout, this, &RowSequence::runStep);
    connect(&bicPoll_, &QTimer::timeout, this, &RowSequence::checkBic);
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
    bicPoll_.stop();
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
    if (step.bic) {
        readingFirst_ = step.write && BicPageAccess::readsBeforeSaving(step.bic->reg);
        const bool sent =
            bics_ && (step.write && !readingFirst_ ? bics_->save(*step.bic, step.bicValue)
                                                   : bics_->read(*step.bic));
        if (!sent) {
            finishStep(Outcome::NotSent);
            return;
        }
        bicPoll_.start();
    } else if (step.write) {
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
    if (!waiting_ || !row || row != steps_[results_.size()].row) return;
    const bool write = steps_[results_.size()].write;
    if (!write && answer == ParameterEngine::Answer::Value) finishStep(Outcome::Value, shown);
    if (write && answer == ParameterEngine::Answer::Done) finishStep(Outcome::Done);
    if (write && answer == ParameterEngine::Answer::Refused) finishStep(Outcome::Refused);
}

// A BIC that does not answer ends in the time-out.
void RowSequence::checkBic() {
    if (!waiting_) return;
    const Step& step = steps_[results_.size()];
    if (bics_->refused(step.bic->reg)) {
        finishStep(step.write ? Outcome::Refused : Outcome::NoAnswer);
        return;
    }
    const std::optional<QString> shown = bics_->answer(*step.bic);
    if (!shown) return;
    if (readingFirst_) {
        // The board's masks are on the page now: the save may go to it.
        readingFirst_ = false;
        if (!bics_->save(*step.bic, step.bicValue))
            finishStep(Outcome::NotSent);
        else
            timeout_.start();
        return;
    }
    if (step.write)
        finishStep(Outcome::Done);
    else
        finishStep(Outcome::Value, *shown);
}

void RowSequence::finishStep(Outcome outcome, const QString& value) {
    waiting_ = false;
    timeout_.stop();
    bicPoll_.stop();
    results_.push_back({outcome, value});
    emit stepFinished(int(results_.size()) - 1);
    // The next request goes out from the event loop, never from inside a decoder.
    if (running_) next_.start();
}

}  // namespace bms
