/*
 * Gives each system-specific service two definitions, chosen at compile time by Q_OS_WIN: the
 * Windows one calls the Win32 and Winsock APIs, the other POSIX calls and Qt's serial port
 * enumeration. Callers see one set of functions and never test the system themselves. The four
 * serial port functions belong together: the list's items, whether a path can be typed, which port
 * an item or the text opens, and whether saved settings find a port by name.
 */
#include "core/platform.h"

#include <QAbstractSocket>
#include <QFileDevice>
#include <QSerialPortInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <winsock2.h>
// winsock2.h first: windows.h would otherwise bring the older winsock.h.
#include <windows.h>

#include <io.h>

#include <cstdio>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace bms::platform {

#ifdef Q_OS_WIN

QStringList serialPortItems() {
    QStringList items;
    // The list does not depend on what is plugged in, so a saved item index keeps naming the same
    // port.
    for (int n = 1; n <= 32; ++n) items.append(QStringLiteral("COM%1").arg(n));
    return items;
}

bool serialPortIsTyped() {
    return false;
}

// An index of 0 or less opens COM1.
QString serialPortToOpen(int itemIndex, const QString&) {
    // Item 5, the fifth after the empty first item, opens COM5.
    return QStringLiteral("COM%1").arg(itemIndex > 0 ? itemIndex : 1);
}

bool serialPortIsFoundByName() {
    return false;
}

QString userSettingsLocation() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString programFileName(const QString& name) {
    return name + QStringLiteral(".exe");
}

void abortWithReset(QAbstractSocket& socket) {
    // Lingering switched on with a zero timeout makes the close that follows drop unsent data and
    // send a reset.
    const LINGER immediately{1, 0};
    setsockopt(SOCKET(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER,
               reinterpret_cast<const char*>(&immediately), sizeof immediately);
    socket.abort();
}

namespace {

bool hasHandle(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void attachParentConsole() {
    const bool hasOutput = hasHandle(STD_OUTPUT_HANDLE);
    const bool hasErrors = hasHandle(STD_ERROR_HANDLE);
    // There is nothing to attach when both streams already go somewhere, or when the parent has no
    // console to share.
    if ((hasOutput && hasErrors) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // Only a stream that had no handle is pointed at the attached console, so a redirected one
    // keeps its target.
    if (!hasOutput) std::freopen("CONOUT$", "w", stdout);
    if (!hasErrors) std::freopen("CONOUT$", "w", stderr);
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
    // Sorted, so the order does not depend on the order in which the system enumerates ports.
    items.sort();
    return items;
}

bool serialPortIsTyped() {
    return true;
}

QString serialPortToOpen(int, const QString& text) {
    // The text is the device path itself, chosen or typed; the item index is not used.
    return text.trimmed();
}

bool serialPortIsFoundByName() {
    return true;
}

QString userSettingsLocation() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString programFileName(const QString& name) {
    return name;
}

void abortWithReset(QAbstractSocket& socket) {
    const linger immediately{1, 0};
    setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately,
               sizeof immediately);
    socket.abort();
}

void attachParentConsole() {}

void readTimeZoneOnce() {
    // A TZ the user set is kept; the leading colon names a file for the C library to read.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

bool syncToDisk(QFileDevice& file) {
    return ::fsync(file.handle()) == 0;
}

#endif

}  // namespace bms::platform
