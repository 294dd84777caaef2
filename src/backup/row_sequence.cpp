/*
 * Runs a list of steps through the shared StepSequence: start keeps the steps and hands send to
 * the sequence as the way to begin each one. A parameter row's step ends on the engine's answered
 * signal, matched against the current step's row. A BIC step ends only through checkBic, which
 * polls the page every 10 ms while a BIC step is waiting. The poll stops whenever a step or the
 * whole sequence ends, and both events are passed on as this object's own signals.
 */
#include "backup/row_sequence.h"

namespace bms {

namespace {

constexpr int kBicPollMs = 10;

}  // namespace

RowSequence::RowSequence(ParameterEngine& engine, BicPageAccess* bics, QObject* parent)
    : QObject(parent), engine_(engine), bics_(bics), sequence_(this) {
    bicPoll_.setInterval(kBicPollMs);
    connect(&bicPoll_, &QTimer::timeout, this, &RowSequence::checkBic);
    connect(&engine, &ParameterEngine::answered, this, &RowSequence::onAnswer);
    // Stopping the poll at every step's end keeps checkBic from running during a row step; send
    // starts it again for the next BIC step that was sent.
    connect(&sequence_, &StepSequence::stepFinished, this, [this](int index) {
        bicPoll_.stop();
        emit stepFinished(index);
    });
    connect(&sequence_, &StepSequence::finished, this, [this](bool cancelled) {
        bicPoll_.stop();
        emit finished(cancelled);
    });
}

bool RowSequence::start(std::vector<Step> steps) {
    // A second start while running changes nothing, not even steps_.
    if (sequence_.isRunning()) return false;
    steps_ = std::move(steps);
    return sequence_.start(steps_.size(), [this](std::size_t index) { return send(index); });
}

bool RowSequence::send(std::size_t index) {
    const Step& step = steps_[index];
    if (step.bic) {
        // A write to a register that reads before saving sends a read first; checkBic sends the
        // save once that read's answer shows.
        readingFirst_ = step.write && BicPageAccess::readsBeforeSaving(step.bic->reg);
        const bool sent =
            bics_ && (step.write && !readingFirst_ ? bics_->save(*step.bic, step.bicValue)
                                                   : bics_->read(*step.bic));
        if (sent) bicPoll_.start();
        return sent;
    }
    if (step.write) return engine_.save(*step.row, step.content);
    engine_.read(*step.row);
    return true;
}

void RowSequence::onAnswer(const ParameterRow* row, ParameterEngine::Answer answer,
                           const QString& shown) {
    // Answers that arrive while no step waits, or that name another row, are ignored; a BIC step
    // has no row, so engine answers never end one.
    if (!sequence_.waiting() || !row || row != steps_[sequence_.current()].row) return;
    const bool write = steps_[sequence_.current()].write;
    // Any other pairing, such as a read answered Done, leaves the step waiting until its time-out.
    if (!write && answer == ParameterEngine::Answer::Value)
        sequence_.finishStep(Outcome::Value, shown);
    if (write && answer == ParameterEngine::Answer::Done) sequence_.finishStep(Outcome::Done);
    if (write && answer == ParameterEngine::Answer::Refused) sequence_.finishStep(Outcome::Refused);
}

// A BIC that does not answer ends in the time-out.
void RowSequence::checkBic() {
    if (!sequence_.waiting()) return;
    const Step& step = steps_[sequence_.current()];
    // A refused register ends a write as Refused but a read as NoAnswer.
    if (bics_->refused(step.bic->reg)) {
        sequence_.finishStep(step.write ? Outcome::Refused : Outcome::NoAnswer);
        return;
    }
    const std::optional<QString> shown = bics_->answer(*step.bic);
    if (!shown) return;
    if (readingFirst_) {
        // The board's masks are on the page now: the save may go to it.
        readingFirst_ = false;
        if (!bics_->save(*step.bic, step.bicValue))
            sequence_.finishStep(Outcome::NotSent);
        else
            sequence_.restartTimeout();
        return;
    }
    if (step.write)
        sequence_.finishStep(Outcome::Done);
    else
        sequence_.finishStep(Outcome::Value, *shown);
}

}  // namespace bms
