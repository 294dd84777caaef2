#include <QApplication>
#include <QTextStream>
#include <QTimer>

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bms-tool"));
    QApplication::setApplicationVersion(QStringLiteral(BMS_VERSION));

    const bms::StartOptions options = bms::parseStartOptions(QApplication::arguments());
    if (!options.error.isEmpty())
        return refuse(options.error + QStringLiteral("\nTry 'bms-tool --help'."));
    if (options.helpRequested) {
        QTextStream(stdout) << bms::startOptionsHelp();
        return 0;
    }
    if (options.versionRequested) {
        QTextStream(stdout) << QApplication::applicationName() << ' '
                            << QApplication::applicationVersion() << '\n';
        return 0;
    }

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
