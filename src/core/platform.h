#pragma once

// What differs between Windows and other systems. Everything system-specific stays here.

#include <QString>
#include <QStringList>

class QAbstractSocket;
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
// Whether the settings find the port again by its name rather than by its item: device names
// stay while their order in the list changes as adapters come and go; "COMn" is item n.
bool serialPortIsFoundByName();

// Where the user settings file is kept when no folder is given: on Windows the roaming profile
// (%APPDATA%), which follows the user from machine to machine; elsewhere the per-user
// configuration folder.
QString userSettingsLocation();

// The file name of one of the project's programs ("bms-tool" is "bms-tool.exe" on Windows).
QString programFileName(const QString& name);

// Makes closing the socket send a reset instead of an orderly end, as a peer that crashed or
// lost power would; then closes it.
void abortWithReset(QAbstractSocket& socket);

// A program of the Windows GUI subsystem starts without a console: started from one, it prints
// there. Output that its parent redirected (to a pipe or a file) stays where it goes. Call first
// thing in main. Elsewhere there is nothing to do.
void attachParentConsole();

// Call before the application object exists. With TZ unset, the C library checks the
// time-zone file at every local-time conversion, and the widget style converts a time on
// every paint of a group box: point TZ at the system's zone so it is read once.
void readTimeZoneOnce();

// Returns once what was written to `file` is on the disk itself, not only in the system's cache:
// false when the system says it is not.
bool syncToDisk(QFileDevice& file);

}  // namespace bms::platform
