// Arbitrary bytes as the factory-mode file, read as at start-up: the two factory buttons show
// exactly when its text is not empty, and a prefix is kept only when it is six upper-case hex
// digits that the trimmed text spells (in either case).

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/control_index.h"
#include "core/credential_store.h"
#include "core/frame_log.h"
#include "core/settings_store.h"
#include "fuzz_window.h"
#include "ui/language_switcher.h"
#include "ui/main_window.h"

namespace {

struct FactoryFolder {
    QTemporaryDir program;
    bms::CredentialStore credentials{QStringLiteral("bms-tool-fuzz"), QStringLiteral("unused")};
    bms::FrameLog log;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bms::fuzz::startApplication(argc, argv);
    bms::fuzz::fuzzWindow(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FactoryFolder folder;
    bms::MainWindow& window = bms::fuzz::fuzzWindow(false);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(folder.program.filePath(QStringLiteral("BMS_Factory.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    file.close();

    bms::SettingsStore store(window.controls(), window.language().applier(), folder.log,
                             folder.credentials, {folder.program.path(), folder.program.path()});
    store.loadFactoryMode();
    const QString text = QString::fromUtf8(bytes);
    const bms::FactoryMode& mode = store.factoryMode();
    const bool shown =
        !window.controls().get<QAbstractButton>(QStringLiteral("打开出厂标定功能按钮"))->isHidden();
    if (shown != !text.isEmpty() || mode.enabled != shown) std::abort();
    if (!mode.canSend()) return 0;
    if (mode.prefix.size() != 6) std::abort();
    for (const QChar c : mode.prefix)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) std::abort();
    if (!text.toUpper().contains(mode.prefix)) std::abort();
    return 0;
}
