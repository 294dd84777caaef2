/*
 * Sends simulator messages to the caller's sink, otherwise to the info-level bms.sim category.
 */
#include "sim_log.h"

namespace bms::sim {

Q_LOGGING_CATEGORY(lcBmcSim, "bms.sim", QtInfoMsg)

void logTo(const LogSink& sink, const QString& message) {
    if (sink) {
        sink(message);
    } else {
        qCInfo(lcBmcSim).noquote() << message;
    }
}

}  // namespace bms::sim
