#pragma once

// Reads or writes a list of parameter rows one after the other through the parameter engine,
// as the rows' buttons do, and the registers of single BICs through their page's buttons: each
// step waits for its answer or for the time-out, then the next step starts from the event loop. The
// sequence belongs to its window and ends with it; it never guesses: a row that does not answer in
// time is recorded as unanswered.

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

#include "backup/bic_page_access.h"
#include "params/parameter_coding.h"
#include "params/parameter_engine.h"

namespace bms {

class RowSequence : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Value,     // a read answered: `value` is what the row's label shows
        Done,      // a write was acknowledged
        Refused,   // the BMC answered a write without "AA"
        NotSent,   // the content failed the row's check: nothing was sent
        NoAnswer,  // nothing came within the time-out
    };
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
    struct Result {
        Outcome outcome;
        QString value;
    };

    static constexpr int kDefaultTimeoutMs = 2000;

    // `bics` carries the BIC steps; a BIC step without it sends nothing.
    RowSequence(ParameterEngine& engine, BicPageAccess* bics, QObject* parent);

    void setTimeoutMs(int ms) { timeout_.setInterval(ms); }
    // Starts unless a sequence is running; false then.
    bool start(std::vector<Step> steps);
    // Stops at once; the results so far remain.
    void cancel();
    bool isRunning() const { return running_; }
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<Result>& results() const { return results_; }

signals:
    void stepFinished(int index);
    void finished(bool cancelled);

private:
    void runStep();
    void onAnswer(const ParameterRow* row, ParameterEngine::Answer answer, const QString& shown);
    void checkBic();
    void finishStep(Outcome outcome, const QString& value = {});

    ParameterEngine& engine_;
    BicPageAccess* bics_;
    QTimer timeout_;
    QTimer next_;
    QTimer bicPoll_;  // the page shows a BIC's answer only in its labels and boxes
    std::vector<Step> steps_;
    std::vector<Result> results_;
    bool running_ = false;
    bool waiting_ = false;       // the current step's request is out
    bool readingFirst_ = false;  // a mask write reads the board's masks before it saves
};

}  // namespace bms
