#pragma once

// A timer whose period is set at run time, where period 0 stops it (a QTimer with interval 0
// would fire on every pass of the event loop instead).

#include <QObject>
#include <QTimer>

namespace bms {

class PeriodTimer : public QObject {
    Q_OBJECT
public:
    explicit PeriodTimer(QObject* parent = nullptr);

    void setPeriod(int milliseconds);
    int period() const { return period_; }
    bool isRunning() const { return timer_.isActive(); }

signals:
    void tick();

private:
    QTimer timer_;
    int period_ = 0;
};

}  // namespace bms
