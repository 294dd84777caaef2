#include "support/programs.h"

#include <QCoreApplication>
#include <QDir>

#include "core/platform.h"

namespace bms::test {

// The programs are built into the folder of the test programs.
QString programPath(const char* name) {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(platform::programFileName(QString::fromUtf8(name)));
}

}  // namespace bms::test
