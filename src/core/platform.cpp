#include "core/platform.h"

#include <QFileDevice>
#include <QSerialPortInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace bms::platform {

#ifdef Q_OS_WIN

QStringList serialPortItems() {
    QStringList items;
    for (int n = 1; n <= 32; ++n) items.append(QStringLiteral("COM%1").arg(n));
    return items;
}

bool serialPortIsTyped() {
    return false;
}

// An index of 0 or less opens COM1.
QString serialPortToOpen(int itemIndex, const QString&) {
    return QStringLiteral("COM%1").arg(itemIndex > 0 ? itemIndex : 1);
}

void readTimeZoneOnce() {}

bool syncToDisk(QFileDevice& file) {
    return _commit(file.handle()) == 0;
}

#else

QStringList serialPortItems() {
    QStringList items;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        items.append(port.systemLocation());
    items.sort();
    return items;
}

bool serialPortIsTyped() {
    return true;
}

QString serialPortToOpen(int, const QString& text) {
    return text.trimmed();
}

void readTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

bool syncToDisk(QFileDevice& file) {
    return ::fsync(file.handle()) == 0;
}

#endif

}  // namespace bms::platform
