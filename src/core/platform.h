#pragma once

// What differs between Windows and other systems. Everything system-specific stays here.

#include <QString>
#include <QStringList>

class QFileDevice;

namespace bms::platform {

// The items of the serial port list after its empty first item: "COM1" to "COM32" on
// Windows (item n opens COMn), elsewhere the serial devices present on this machine.
QStringList serialPortItems();
// Whether the list also takes a typed device path (pseudo-terminals and adapters that the
// system does not enumerate).
bool serialPortIsTyped();
// The port to open for the chosen item and the list's text.
QString serialPortToOpen(int itemIndex, const QString& text);

// Call before the application object exists. With TZ unset, the C library checks the
// time-zone file at every local-time conversion, and the widget style converts a time on
// every paint of a group box: point TZ at the system's zone so it is read once.
void readTimeZoneOnce();

// Returns once what was written to `file` is on the disk itself, not only in the system's cache:
// false when the system says it is not.
bool syncToDisk(QFileDevice& file);

}  // namespace bms::platform
