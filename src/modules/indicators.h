#pragma once

// The indicators the module windows share: the refresh flash of a value label, the activity
// lamp that blinks green while a device's status frames arrive, and the fault lamp that
// blinks red while the latest status reports a fault. The lamps' flags live in the module
// state, so they keep their values while the window is closed; the timers belong to the
// window.

#include <QObject>

#include "controls/period_timer.h"
#include "modules/register_table.h"

class QWidget;

namespace bms {

// A fresh reading: the label's window also counts its age from now (live_values.h).
void refreshFlash(QWidget* label, Flash form);

// A 200 ms timer: a set frame-seen flag turns a lamp that is not green green and clears the
// flag; otherwise a lamp that is not white turns white.
class ActivityLamp : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 200;
    ActivityLamp(QWidget* lamp, bool& frameSeen, QObject* parent);
    PeriodTimer& timer() { return timer_; }
    void tick();

private:
    QWidget* lamp_;
    bool& frameSeen_;
    PeriodTimer timer_;
};

// A 500 ms timer: while the fault flag is set the lamp's fill alternates red and white;
// while it is clear a lamp that is not white turns white.
class FaultLamp : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 500;
    FaultLamp(QWidget* lamp, const bool& fault, QObject* parent);
    PeriodTimer& timer() { return timer_; }
    void tick();

private:
    QWidget* lamp_;
    const bool& fault_;
    PeriodTimer timer_;
};

}  // namespace bms
