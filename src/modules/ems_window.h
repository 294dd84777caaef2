#pragma once

// EmsWindow: the EMS that sets the operating targets of all storage units. Its global power
// limits and adjustments, grid mode and working mode, the grid-tied automatic controls, its
// run commands (Run Shot for a given time, Run Hold renewing a 10 s run every 3 s, Stop), its
// paged status with two fault lamps, and the two PCS control commands seen on the bus.

#include <QWidget>

#include <memory>

#include "controls/period_timer.h"
#include "modules/module_states.h"

namespace bms {

class ActivityLamp;
class ControlIndex;
class FaultLamp;
class MainContext;
class RegisterEngine;
struct CanFrame;
struct RegisterRow;

class EmsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoldPeriodMs = 3000;

    EmsWindow(MainContext& main, DeviceFlags& flags, QWidget* parent = nullptr);
    ~EmsWindow() override;

    void decode(const CanFrame& frame);

    // EMS界面时钟: renews the run while Run Hold lasts.
    PeriodTimer& holdTimer() { return holdTimer_; }
    ActivityLamp* activityLamp() const { return activity_; }
    FaultLamp* faultLamp() const { return fault_; }
    FaultLamp* timeoutLamp() const { return timeout_; }

private:
    QWidget* buildGlobalPage();
    QWidget* buildGridPage();
    QWidget* buildInformationGroup();
    QWidget* buildAdjustedGroup();
    void connectRunControls();

    void onReply(const RegisterRow& row, const CanFrame& frame);
    void takeStatus(const CanFrame& frame);
    void runShot();
    void runHold();
    void stop();
    void sendRun(int seconds);
    void setRunControlsEnabled(bool enabled);

    MainContext& main_;
    DeviceFlags& flags_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    PeriodTimer holdTimer_;
    ActivityLamp* activity_ = nullptr;
    FaultLamp* fault_ = nullptr;
    FaultLamp* timeout_ = nullptr;
};

QWidget* createEmsWindow(MainContext& main, DeviceFlags& flags);

}  // namespace bms
