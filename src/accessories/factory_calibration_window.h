#pragma once

// FactoryCalibrationWindow: prepares a new BMC in the factory. It writes the BMC's number and
// life counters on identifiers that begin with the factory prefix, and runs the one-click
// calibration, the parameter presets and the pre-calibrations as sequences with a pause between
// steps: one at a time, with the step delay taken when it starts, each step's outcome shown
// and the sequence's progress visible while it runs. Closing the window ends a sequence.
//
// The first factory write of the window's life waits until the engineer has seen the values
// about to be written, fields still at their initial placeholders named, and said yes in the
// window's own panel. A pre-calibration asks the main window's plausibility question once,
// about the values it saves, before its first write; a step that sends nothing, for any
// reason, leaves its sequence incomplete.

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "accessories/factory_presets.h"
#include "modules/paused_sequence.h"

class QLabel;

namespace bms {

class ControlIndex;
class MainContext;
class PlausibilityGuard;
struct CanFrame;
struct FactoryMode;

namespace factory {
struct CalibrationRow;
}

// What the factory windows share while the program runs.
struct FactoryState {
    const FactoryMode& mode;
    // Asked before a pre-calibration saves the main window's rows; it goes with the main window.
    QPointer<PlausibilityGuard> plausibility;
    bool reportedUnusablePrefix = false;
};

class FactoryCalibrationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinDelayMs = 200;
    static constexpr int kMaxDelayMs = 3000;
    // How often a finished run looks whether its last writes were answered.
    static constexpr int kAnswerPollMs = 50;

    FactoryCalibrationWindow(MainContext& main, FactoryState& state, QWidget* parent = nullptr);
    ~FactoryCalibrationWindow() override;

    void decode(const CanFrame& frame);
    // The sequences; tests drive their clock.
    PausedSequence& pauses() { return pauses_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Step {
        QString what;               // shown while the step runs
        std::function<bool()> run;  // false when the step was refused
    };

    QWidget* buildRows();
    QWidget* buildSequences();
    QWidget* buildFirstWritePanel();

    // Runs `write` at once once the first write was confirmed; otherwise asks about the values
    // of `rows` first, and runs it when confirmed with the values unchanged.
    void writeAfterFirstCheck(const QString& what, std::vector<const factory::CalibrationRow*> rows,
                              std::function<void()> write);
    void askFirstWrite();
    void confirmFirstWrite();
    void cancelFirstWrite();
    QString valuesAboutToBeWritten(const factory::CalibrationRow& row,
                                   const QStringList& texts) const;

    QStringList typedTexts(const factory::CalibrationRow& row) const;
    bool calibrate(const factory::CalibrationRow& row, const QStringList& texts);
    void raiseRefusal(const factory::CalibrationRow& row, const QStringList& texts);
    void reportUnusablePrefix();
    // Whether `call` raised the error, which stays raised.
    bool raisesError(const std::function<void()>& call);

    // The step delay of the edit box, clamped into kMinDelayMs..kMaxDelayMs there first.
    int clampedDelay();
    void startOneClick();
    void startBmcPreset();
    void startBmcPreCalibration();
    void startCcmPreset();
    void startCcmPreCalibration();
    bool presetDone(const char* label, const char* message);
    // Asks the plausibility question about the saves of `buttons`, then runs them.
    void startPreCalibration(const char* button, std::span<const factory::PressedButton> buttons,
                             int delay);
    void endPlannedSaves();
    bool refuseWhileRunning();
    // Runs the steps with `delay` between them, named by the caption of the starting `button`;
    // false, with the error raised, while another sequence runs.
    bool run(const char* button, std::vector<Step> steps, int delay);
    void stop();
    void showProgress(const QString& caption, int done, int total, const QString& what);

    Step selectPage(factory::ParameterPage page);
    Step fillPage(factory::ParameterPage page, std::span<const factory::PresetValue> values);
    Step press(const char* button);
    void showPresetResult(const char* label, bool complete);
    void followWrites();
    bool writesPending() const;
    std::vector<Step> pressSteps(std::span<const factory::PressedButton> buttons);

    MainContext& main_;
    FactoryState& state_;
    std::unique_ptr<ControlIndex> controls_;
    PausedSequence pauses_;
    QString runningCaption_;
    QStringList refusedSteps_;                   // of the running or the last sequence
    const char* runningPreset_ = nullptr;        // the preset label of a running preset
    QString runningStep_;                        // while a step runs
    QHash<const QLabel*, QString> stepOfWrite_;  // the step that sent each write still open
    int writesStarted_ = 0;                      // by anyone, to tell a step that sent nothing
    bool askingPlausibility_ = false;            // a pre-calibration waits for the answer

    struct HeldWrite {
        QString what;
        std::vector<const factory::CalibrationRow*> rows;
        std::vector<QStringList> texts;  // as shown in the question
        std::function<void()> write;
    };
    std::optional<HeldWrite> heldWrite_;
    bool firstWriteConfirmed_ = false;
};

}  // namespace bms
