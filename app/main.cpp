#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <optional>

#include "core/platform.h"
#include "core/product.h"
#include "core/start_options.h"
#include "demo.h"
#include "ui/main_window.h"
#include "ui/script_runner.h"

namespace {

// Status for arguments or a script the tool cannot use.
constexpr int kUsageStatus = 2;

int refuse(const QString& message) {
    QTextStream(stderr) << message << '\n';
    return kUsageStatus;
}

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("bms-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BMS_VERSION));
}

// Answers --help, --version and refused arguments; nullopt when the tool is to start.
std::optional<int> answerArguments(const bms::StartOptions& options) {
    if (!options.error.isEmpty())
        return refuse(options.error + QStringLiteral("\nTry 'bms-tool --help'."));
    if (options.helpRequested) {
        QTextStream(stdout) << bms::startOptionsHelp();
        return 0;
    }
    if (options.versionRequested) {
        QTextStream(stdout) << bms::product::versionLine() << '\n';
        return 0;
    }
    return std::nullopt;
}

// Help and version are printed without a windowing system: on a machine without a display the
// GUI application could not even start.
bool asksOnlyForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bms::platform::attachParentConsole();
    if (asksOnlyForInformation(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        return answerArguments(bms::parseStartOptions(QCoreApplication::arguments())).value_or(0);
    }

    bms::platform::readTimeZoneOnce();
    QApplication app(argc, argv);
    nameApplication();
    // Lets the desktop match the windows to the installed desktop file and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(BMS_APP_ID));
    const bms::StartOptions options = bms::parseStartOptions(QApplication::arguments());
    if (const std::optional<int> status = answerArguments(options)) return *status;

    bms::MainWindow window(options);
    window.show();
    if (options.demo && !bms::startDemo(window))
        return refuse(QStringLiteral("The demo's simulated BMC could not start."));

    bms::ScriptRunner script(window);
    if (!options.scriptPath.isEmpty()) {
        QString error;
        if (!script.load(options.scriptPath, &error)) return refuse(error);
        QObject::connect(&script, &bms::ScriptRunner::exitRequested, &app, &QApplication::exit);
        script.start();
    }
    if (options.quitAfterMs)
        QTimer::singleShot(*options.quitAfterMs, &app, [] { QApplication::exit(0); });
    return QApplication::exec();
}
