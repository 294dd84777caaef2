// Link faults under load against the simulated BMC: whatever way a link ends, the tool ends in
// the closed state (connect button "开始", settings unlocked, lamps dark, polling stopped, cell
// page reset), keeps no partial line for the next connection, and the next connect works.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "controls/colours.h"
#include "core/link_manager.h"
#include "core/session.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

constexpr double kBurstLinesPerSecond = 2000;

class LinkFaultTest : public EndToEndTest {
protected:
    bool offersStart() { return connectCaption() == QStringLiteral("开始"); }
    bool offersStop() { return connectCaption() == QStringLiteral("停止"); }

    void expectClosedCleanly() {
        EXPECT_TRUE(offersStart()) << qPrintable(connectCaption());
        for (const char* setting : {"网络通信单选框", "服务器地址编辑框", "服务器端口编辑框",
                                    "BMC编号编辑框", "串口号选择框"})
            EXPECT_TRUE(window.controls().widget(QString::fromUtf8(setting))->isEnabled())
                << setting;
        for (const char* lamp : {"网络状态显示", "串口状态显示"})
            EXPECT_EQ(colourOf(window.controls().widget(QString::fromUtf8(lamp)), ColourRole::Fill),
                      colour::Black)
                << lamp;
        EXPECT_EQ(window.session().communicationTimer().period(), 0);
        EXPECT_FALSE(window.links().isTcpConnected());
        EXPECT_FALSE(window.links().isSerialOpen());
        // The cell page shows no value of the lost connection.
        EXPECT_EQ(text("计划读取的BIC编号标签"), QStringLiteral("*"));
        EXPECT_FALSE(control<QCheckBox>("读取单体信息选择框")->isChecked());
    }

    // Connects and waits for the pack to show.
    void connectAndSeePack() {
        control<QLabel>("总电压标签")->setText(QStringLiteral("*"));
        pressConnect();
        ASSERT_TRUE(waitFor([&] { return offersStop(); }));
        ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    }

    // Every line the tool saw since `from` was a whole line of the simulator.
    void expectOnlyWholeLinesFrom(qsizetype from) {
        for (qsizetype i = from; i < monitor.received.size(); ++i) {
            const QString& line = monitor.received[i];
            if (!line.contains(QStringLiteral("T,"))) continue;  // a message of the tool
            EXPECT_TRUE(line.startsWith(QStringLiteral("T,075BCD15,"))) << qPrintable(line);
            EXPECT_EQ(line.count(u'T'), 1) << "two lines joined: " << qPrintable(line);
        }
    }
};

TEST_F(LinkFaultTest, TcpPeerResettingMidLine) {
    sim::SimOptions options;
    options.faults.burstRate = kBurstLinesPerSecond;
    options.faults.dropAfter = 1000;
    options.faults.resetMidLine = true;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    connectAndSeePack();
    ASSERT_TRUE(waitFor([&] { return offersStart(); }));
    expectClosedCleanly();
    EXPECT_TRUE(monitor.received.contains(QStringLiteral("远程连接被断开！\r\n")));

    // The half line of the reset connection is not joined to the first line of the next.
    const qsizetype before = monitor.received.size();
    connectAndSeePack();
    expectOnlyWholeLinesFrom(before);
    pressConnect();
    expectClosedCleanly();
}

TEST_F(LinkFaultTest, SerialDeviceVanishingUnderLoad) {
    if (const QString reason = noSerialPairReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    sim::SimOptions options;
    options.faults.burstRate = kBurstLinesPerSecond;
    QString toolEnd;
    ASSERT_TRUE(startSerialSimulator(options, &toolEnd)) << "socat pseudo-terminals";
    connectAndSeePack();
    const qint64 received = window.links().receivedLines();
    ASSERT_TRUE(waitFor([&] { return window.links().receivedLines() > received + 100; }));

    // The pseudo-terminal pair goes away under the running burst.
    socat.terminate();
    ASSERT_TRUE(socat.waitForFinished(5000));
    ASSERT_TRUE(waitFor([&] { return offersStart(); }));
    expectClosedCleanly();
    simulator.reset();

    // A new pair, a new simulator: the next connect works.
    QFile::remove(toolEnd);
    QFile::remove(options.serialDevice);
    ASSERT_TRUE(startSerialSimulator(options));
    connectAndSeePack();
    pressConnect();
    expectClosedCleanly();
}

TEST_F(LinkFaultTest, TwoHundredConnectionsUnderBurst) {
    sim::SimOptions options;
    options.faults.burstRate = 8000;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    for (int cycle = 0; cycle < 200; ++cycle) {
        SCOPED_TRACE(cycle);
        const qint64 received = window.links().receivedLines();
        pressConnect();
        ASSERT_TRUE(waitFor([&] { return offersStop(); }));
        ASSERT_TRUE(waitFor([&] { return window.links().receivedLines() > received; }));
        pressConnect();
        ASSERT_TRUE(offersStart());
    }
    expectClosedCleanly();
    // The simulator saw every connection end.
    ASSERT_TRUE(waitFor([&] { return simulator->connectionCount() == 0; }));
    connectAndSeePack();
    expectPackShown();
    pressConnect();
    expectClosedCleanly();
}

TEST_F(LinkFaultTest, PeerSendingAMegabyteWithoutALineEnd) {
    sim::SimOptions options;
    options.faults.garbageBytes = 1 << 20;
    options.faults.burstRate = kBurstLinesPerSecond;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    connectAndSeePack();
    // The garbage was dropped in pieces, and the lines after it arrive whole.
    EXPECT_TRUE(std::any_of(
        monitor.received.begin(), monitor.received.end(),
        [](const QString& line) { return line.startsWith(QStringLiteral("Dropped")); }));
    ASSERT_TRUE(waitFor([&] { return window.links().receivedLines() > 200; }));
    expectPackShown();
    pressConnect();
    expectClosedCleanly();

    // The next connection gets the garbage again and copes again.
    connectAndSeePack();
    pressConnect();
    expectClosedCleanly();
}

}  // namespace
}  // namespace bms::test
