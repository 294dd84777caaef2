// The simulator on a serial line: a pseudo-terminal pair from socat, the simulator on one end
// and the test, reading as the tool does on serial (carriage returns dropped, a line feed ends
// a line), on the other.

#include "frame_line.h"
#include "sim_server.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace bms::sim {
namespace {

// Each test gets its own socat process, which links two pseudo-terminals under names in a fresh
// temporary folder, so tests running in parallel never share device paths.
class SerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        // Without socat the test is skipped rather than failed, and skipping in SetUp also keeps
        // the test body from running.
        if (socat.isEmpty()) GTEST_SKIP() << "socat is not installed";
        ASSERT_TRUE(dir_.isValid());
        socat_.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"), ptyEnd(simEnd()),
                             ptyEnd(toolEnd())});
        // socat creates the links only after it has started, so the test waits up to five seconds
        // for both paths to exist. On a timeout it prints socat's standard error, which the two -d
        // flags make verbose.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return QFileInfo::exists(simEnd()) && QFileInfo::exists(toolEnd()); }, 5000))
            << socat_.readAllStandardError().toStdString();
    }
    void TearDown() override {
        // Nothing needs stopping when SetUp skipped before socat started, or when socat has
        // already exited.
        if (socat_.state() == QProcess::NotRunning) return;
        QSignalSpy finished(&socat_, &QProcess::finished);
        socat_.kill();
        finished.wait(5000);
    }

    QString simEnd() const { return dir_.filePath(QStringLiteral("sim")); }
    QString toolEnd() const { return dir_.filePath(QStringLiteral("tool")); }
    static QString ptyEnd(const QString& link) {
        return QStringLiteral("pty,raw,echo=0,link=") + link;
    }

    QTemporaryDir dir_;
    QProcess socat_;
};

TEST_F(SerialLinkTest, PollOverAPseudoTerminalIsAnsweredWithTheSummary) {
    SimOptions options;
    options.mode = SimMode::Serial;
    options.serialDevice = simEnd();
    // A step of zero keeps the pack still, so the lines received can be compared with the
    // responder's summary read afterwards.
    options.modelStepMs = 0;
    SimServer server(options, [](const QString&) {});
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    EXPECT_EQ(server.endpointText(), QStringLiteral("serial on ") + simEnd());

    QSerialPort port(toolEnd());
    port.setBaudRate(115200);
    port.setStopBits(QSerialPort::TwoStop);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    QStringList lines;
    QString current;
    // This reads as the tool does on serial. Carriage returns are dropped and each line feed
    // closes a line, which is stored with "\r\n" added so that it compares equal to summaryLines.
    QObject::connect(&port, &QSerialPort::readyRead, [&] {
        for (const char c : port.readAll()) {
            if (c == '\n') {
                lines.append(current + QStringLiteral("\r\n"));
                current.clear();
            } else if (c != '\r') {
                current += QLatin1Char(c);
            }
        }
    });
    port.write(test::toolLine(QStringLiteral("5")).toLatin1());
    // One poll is answered with six lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() >= 6; }, 5000));
    EXPECT_EQ(lines, server.responder().summaryLines());
}

}  // namespace
}  // namespace bms::sim
