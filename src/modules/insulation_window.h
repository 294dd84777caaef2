#pragma once

// InsulationWindow: the leakage monitoring module. "Start Read" starts its readings (sensor
// type and measured value, two leakage flags); the residual-current page reads and writes the
// Hall transformer rating and the leakage thresholds; the insulation-resistance page has no
// frames defined and its buttons do nothing.

#include <QWidget>

#include <memory>

#include "controls/period_timer.h"
#include "modules/module_states.h"

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;

class InsulationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLampPeriodMs = 250;

    InsulationWindow(MainContext& main, InsulationState& state, QWidget* parent = nullptr);
    ~InsulationWindow() override;

    void decode(const CanFrame& frame);
    // 时钟1: the data indicator every tick, the leakage lamps every second tick.
    PeriodTimer& lampTimer() { return lampTimer_; }

private:
    QWidget* buildTopArea();
    QWidget* buildResidualCurrentPage();
    QWidget* buildResistancePage();
    void startReadings();
    void saveHallRating();
    void showReading(const CanFrame& frame);
    void updateLamps();

    MainContext& main_;
    InsulationState& state_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    PeriodTimer lampTimer_;
};

QWidget* createInsulationWindow(MainContext& main, InsulationState& state);

}  // namespace bms
