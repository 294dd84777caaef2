#pragma once

// DcMeterWindow: the DC energy meters 0..14 on the BMC's CAN bus. Page "实时数据" shows the
// selected meter's voltage, current, power and energy counters and clears its sub-totals;
// page "参数设置" configures and calibrates the meter behind the fixed settings identifier;
// page "出厂设置" unlocks writing the totals. What the window learns outlives it in
// DcMeterState.

#include <QWidget>

#include <memory>

#include "controls/period_timer.h"
#include "modules/dc_meter_table.h"
#include "modules/paused_sequence.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;

class DcMeterWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 500;
    static constexpr int kMaxTotalPauses = 10;
    // A live reading is fresh enough for the automatic zero this many seconds after it came.
    static constexpr int kFreshReadingSeconds = 2;

    DcMeterWindow(MainContext& main, DcMeterState& state, QWidget* parent = nullptr);
    ~DcMeterWindow() override;

    void decode(const CanFrame& frame);

    // The sub-total read and clear; tests drive its clock.
    PausedSequence& pauses() { return pauses_; }
    // 时钟1: the seconds since the last voltage and current readings.
    PeriodTimer& ageTimer() { return ageTimer_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildLivePage();
    QWidget* buildSettingsPage();
    QWidget* buildFactoryPage();
    void connectLivePage();
    void connectSettingsPage();

    void onReply(const RegisterRow& row, const CanFrame& frame);
    void showReading(const RegisterRow& row, const CanFrame& frame);
    void updatePower();
    void takeEnergyHalf(const RegisterRow& row, const CanFrame& frame);

    void selectModule(int number);
    // Reads both halves of an energy pair (a total or a baseline).
    void readPair(int pair);
    void saveTotal(const dc_meter::TotalRow& total);
    void readSubTotal(const dc_meter::SubTotalRow& row);
    void clearSubTotal(const dc_meter::SubTotalRow& row);

    void saveVoltageRange();
    void saveCurrentRange();
    void stepRange(int tag, QComboBox* step, int sign);
    void automaticZero(int zeroTag);
    void resetZero(int zeroTag);
    void writeComputed(const RegisterRow& row, const QString& word2);
    void extensionToggled(bool checked);
    // The error notice, naming the field by its caption and what `editor` accepts.
    void refuse(const char* captionLabel, const QWidget* editor);

    MainContext& main_;
    DcMeterState& state_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    PausedSequence pauses_;
    PeriodTimer ageTimer_;
    bool clearing_ = false;  // a sub-total clear has not written its baseline yet
    int voltageAge_ = 100;
    int currentAge_ = 100;
};

// The DC meter window's factory and decoder.
void installDcMeterWindow(MainContext& main, DcMeterState& state);

}  // namespace bms
