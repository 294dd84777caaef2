#include "support/programs.h"

namespace bms::test {

QString programPath(const char* name) {
    return QStringLiteral(BMS_BIN_DIR "/") + QString::fromUtf8(name);
}

}  // namespace bms::test
