/*
 * Shared helpers for the end-to-end tests: they start the simulated BMC over TCP, as a relay, or
 * on one end of a socat pseudo-terminal pair, fill the main window's connection fields, and run
 * tool scripts through ScriptRunner until they end. A test starts a simulator, points the window
 * at it with useNetwork or the serial helper, then presses connect; each start replaces the
 * previous simulator.
 */
#include "e2e/e2e_fixture.h"

#include "core/platform.h"
#include "ui/script_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>

namespace bms::test {

sim::SimServer& EndToEndTest::startSimulator(sim::SimOptions options) {
    // Overrides whatever the caller passed, so every test's simulator runs with modelStepMs at 0.
    options.modelStepMs = 0;
    simulator = std::make_unique<sim::SimServer>(options);
    // A failed start is recorded but the server is still returned, so callers go on and fail at
    // their own checks.
    EXPECT_TRUE(simulator->start()) << simulator->errorString().toStdString();
    return *simulator;
}

sim::SimServer& EndToEndTest::startRelay(const QString& password) {
    sim::SimOptions options;
    options.mode = sim::SimMode::Relay;
    options.password = password;
    return startSimulator(options);
}

void EndToEndTest::expectPackShown() {
    const sim::PackModel& pack = simulator->pack();
    EXPECT_EQ(text("总电压标签"),
              formatDecimal(float(pack.packVoltage()), 1) + QStringLiteral("V"));
    EXPECT_EQ(text("电量标签"), formatDecimal(pack.socPermille() / 10.0, 1) + QStringLiteral("%"));
}

void EndToEndTest::useNetwork(int mode, quint16 port, const QString& password) {
    control<QRadioButton>("网络通信单选框")->setChecked(true);
    control<QComboBox>("网络模式选择框")->setCurrentIndex(mode);
    control<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("127.0.0.1"));
    control<QLineEdit>("服务器端口编辑框")->setText(QString::number(port));
    control<QLineEdit>("BMC编号编辑框")->setText(QString::number(sim::kDefaultBmcNumber));
    control<QLineEdit>("远程密码编辑框")->setText(password);
}

bool EndToEndTest::startSerialPair(QString* toolEnd, QString* simulatorEnd) {
    // Without socat on the path it returns false before touching either output.
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) return false;
    *toolEnd = scratch.filePath(QStringLiteral("tool"));
    *simulatorEnd = scratch.filePath(QStringLiteral("bmc"));
    // Two raw, echo-free pseudo-terminals joined by socat, with links in the scratch folder naming
    // each end.
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + *toolEnd,
                                          QStringLiteral("pty,raw,echo=0,link=") + *simulatorEnd});
    // socat makes the links after it starts, so this waits until both exist.
    return waitFor([&] { return QFileInfo::exists(*toolEnd) && QFileInfo::exists(*simulatorEnd); });
}

QString EndToEndTest::noSerialPairReason() {
    return platform::serialPortIsTyped()
               ? QString()
               : QStringLiteral("the serial list offers COM ports only: no pseudo-terminal pair");
}

bool EndToEndTest::startSerialSimulator(sim::SimOptions& options, QString* toolEnd) {
    QString tool;
    // The simulator's end goes straight into options.serialDevice, and the tool's end is typed
    // into the port box below.
    if (!startSerialPair(&tool, &options.serialDevice)) return false;
    options.mode = sim::SimMode::Serial;
    startSimulator(options);
    control<QRadioButton>("串口通信单选框")->setChecked(true);
    control<QComboBox>("串口号选择框")->setEditText(tool);
    if (toolEnd) *toolEnd = tool;
    return true;
}

QString EndToEndTest::runToolScript(const QString& script, int ms) {
    const QString path = scratch.filePath(QStringLiteral("script.txt"));
    QFile file(path);
    // Failures come back as text; an empty string means the script ran without error, which is
    // what the tests assert.
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    file.write(script.toUtf8());
    file.close();
    ScriptRunner runner(window);
    QString error;
    if (!runner.load(path, &error)) return error;
    QSignalSpy finished(&runner, &ScriptRunner::finished);
    QSignalSpy exit(&runner, &ScriptRunner::exitRequested);
    runner.start();
    // Either finishing or asking to exit ends the wait; running past `ms` is reported as its own
    // message.
    if (!waitFor([&] { return !finished.isEmpty() || !exit.isEmpty(); }, ms))
        return QStringLiteral("the script did not end");
    return runner.errorMessage();
}

}  // namespace bms::test
