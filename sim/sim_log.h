#pragma once

// Logging of the BMC simulator. Everything it notices (requests it cannot answer, rejected
// logins, dropped connections) goes through a LogSink; without one, to the "bms.sim" category.

#include <QLoggingCategory>
#include <QString>

#include <functional>

namespace bms::sim {

Q_DECLARE_LOGGING_CATEGORY(lcBmcSim)

using LogSink = std::function<void(const QString& message)>;

// Writes to the sink, or with qCInfo to lcBmcSim when the sink is empty.
void logTo(const LogSink& sink, const QString& message);

}  // namespace bms::sim
