#pragma once

// The accessory modules on the BMC's CAN bus: the switch outputs, the temperature and humidity
// sensors, the positioning module, the NRF24L01 radio pair, the WiFi module and the data
// logger's clock. Each answers its register requests; the sensors (when fitted), and the
// positioning module while a report runs, send their frames unasked after each status poll's
// answer.

#include "bmc_responder.h"
#include "module_registers.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include <memory>

namespace bms::sim {

class AccessoryModules {
public:
    AccessoryModules();

    // Switch outputs: the on-time last commanded per output (milliseconds, FFFFFFFF = on).
    ModuleRegisters switches{0x09A20010};
    ModuleRegisters sensors{0x09A20014};
    ModuleRegisters radio{0x09A2000E};
    ModuleRegisters wifi{0x20000000};

    QList<ReplyFrame> sensorReadings();
    // The answer to a report command (operation 0x10, then the duration: FF without end, a
    // number of seconds, 00 to stop): the first report at once.
    QList<ReplyFrame> startReport(const CanRequest& request);
    QList<ReplyFrame> positionReports() const;
    QList<ReplyFrame> answerClock(const CanRequest& request);

    // The logger's clock runs from the host's UTC time shifted by what was set.
    QDateTime loggerTime() const;

private:
    int readingStep_ = 0;
    QDeadlineTimer reportUntil_{QDeadlineTimer::ForeverConstant(), Qt::CoarseTimer};
    bool reporting_ = false;
    qint64 clockOffsetMs_ = 0;
    int weekdayOverride_ = -1;  // as last set; -1 uses the calendar's
};

// Registers the modules' handlers with the responder; they share one AccessoryModules. The
// sensors report only when `sensorsReport`.
void installAccessoryModules(BmcResponder& responder, bool sensorsReport);

}  // namespace bms::sim
