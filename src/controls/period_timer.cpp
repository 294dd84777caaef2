/*
 * Wraps a precise QTimer and forwards its timeout as tick. setPeriod clamps a negative period to
 * 0, which stops the timer.
 */
#include "controls/period_timer.h"

namespace bms {

PeriodTimer::PeriodTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PeriodTimer::tick);
}

void PeriodTimer::setPeriod(int milliseconds) {
    period_ = milliseconds > 0 ? milliseconds : 0;
    if (period_ == 0) {
        timer_.stop();
        return;
    }
    timer_.start(period_);
}

}  // namespace bms
