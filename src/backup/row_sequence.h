#pragma once

// Reads or writes a list of parameter rows one after the other through the parameter engine,
// as the rows' buttons do, and the registers of single BICs through their page's buttons, on the
// shared step sequence: each step waits for its answer or for the time-out. The sequence belongs
// to its window and ends with it; a row that does not answer in time is recorded as unanswered.

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

#include "backup/bic_page_access.h"
#include "core/step_sequence.h"
#include "params/parameter_coding.h"
#include "params/parameter_engine.h"

namespace bms {

class RowSequence : public QObject {
    Q_OBJECT
public:
    // A read's `value` is what the row's label shows; a write refused is one answered
    // without "AA".
    using Outcome = StepSequence::Outcome;
    using Result = StepSequence::Result;
    struct Step {
        const ParameterRow* row;  // nullptr for a BIC register
        bool write;
        EditorContent content;  // writes: what goes into the row's editor
        std::optional<BicStep> bic;
        QString bicValue;  // BIC writes: the value as a read shows it

        static Step read(const ParameterRow* row) { return {row, false, {}, std::nullopt, {}}; }
        static Step save(const ParameterRow* row, EditorContent content) {
            return {row, true, std::move(content), std::nullopt, {}};
        }
        static Step readBic(BicStep bic) { return {nullptr, false, {}, bic, {}}; }
        static Step saveBic(BicStep bic, QString value) {
            return {nullptr, true, {}, bic, std::move(value)};
        }
    };
    // `bics` carries the BIC steps; a BIC step without it sends nothing.
    RowSequence(ParameterEngine& engine, BicPageAccess* bics, QObject* parent);

    void setTimeoutMs(int ms) { sequence_.setTimeoutMs(ms); }
    // Starts unless a sequence is running; false then.
    bool start(std::vector<Step> steps);
    // Stops at once; the results so far remain.
    void cancel() { sequence_.cancel(); }
    bool isRunning() const { return sequence_.isRunning(); }
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<Result>& results() const { return sequence_.results(); }

signals:
    void stepFinished(int index);
    void finished(bool cancelled);

private:
    bool send(std::size_t index);
    void onAnswer(const ParameterRow* row, ParameterEngine::Answer answer, const QString& shown);
    void checkBic();

    ParameterEngine& engine_;
    BicPageAccess* bics_;
    StepSequence sequence_;
    QTimer bicPoll_;  // the page shows a BIC's answer only in its labels and boxes
    std::vector<Step> steps_;
    bool readingFirst_ = false;  // a mask write reads the board's masks before it saves
};

}  // namespace bms
