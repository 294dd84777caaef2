#include "support/programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QOperatingSystemVersion>

#include "core/platform.h"

namespace bms::test {

// The programs are built into the folder of the test programs.
QString programPath(const char* name) {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(platform::programFileName(QString::fromUtf8(name)));
}

bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

}  // namespace bms::test
