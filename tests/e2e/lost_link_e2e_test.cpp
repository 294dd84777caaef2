// A link the engineer did not close, against the simulated BMC: a peer that closes or resets
// the connection, a serial device that vanishes and a peer that falls silent. A closed link is
// noticed within one poll period and closes the session as the connect button does; each is
// said in the status line, a closed one also in the frame monitor and the error notice; and
// automatic reconnection, when chosen, brings the session back until the engineer stops it.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

#include "controls/window_registry.h"
#include "core/link_manager.h"
#include "core/session.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

constexpr int kPollMs = 1000;       // the direct gateway is polled once a second
constexpr int kReconnectMs = 5000;  // the pause before each attempt to reconnect
const QString kClock = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");

class LostLinkTest : public EndToEndTest {
protected:
    bool offersStart() { return connectCaption() == QStringLiteral("开始"); }
    bool offersStop() { return connectCaption() == QStringLiteral("停止"); }

    void connectAndSeePack() {
        pressConnect();
        ASSERT_TRUE(waitFor([&] { return offersStop(); }));
        ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
        ASSERT_TRUE(
            waitFor([&] { return text("linkStateLabel") == QStringLiteral("连接：正常"); }));
    }

    void startDirectSimulator() {
        startSimulator({});
        useNetwork(1, simulator->serverPort());
    }

    // The frame-monitor lines that match `pattern` in full.
    qsizetype monitorLines(const QString& pattern) {
        const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
        return std::count_if(monitor.received.begin(), monitor.received.end(),
                             [&](const QString& line) { return whole.match(line).hasMatch(); });
    }

    // The session closed as Stop closes it, and the loss is said with its cause.
    void expectLossSaid(const QString& cause) {
        EXPECT_EQ(text("总电压标签"), QStringLiteral("*"));
        EXPECT_EQ(text("电量标签"), QStringLiteral("*"));
        EXPECT_EQ(window.session().communicationTimer().period(), 0);
        EXPECT_TRUE(monitor.received.contains(QStringLiteral("远程连接被断开！\r\n")));
        EXPECT_EQ(monitorLines(QStringLiteral("连接于 %1 断开：").arg(kClock) + cause), 1)
            << qPrintable(monitor.received.join(u'|'));
        EXPECT_TRUE(waitFor([&] { return window.windows().exists(WindowId::ErrorNotice); }, 500));
        EXPECT_TRUE(QRegularExpression::fromWildcard(QStringLiteral("连接：??:??:?? 断开"))
                        .match(text("linkStateLabel"))
                        .hasMatch())
            << qPrintable(text("linkStateLabel"));
        // The last values stay readable beside the "*" of the page.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^最后数值于 %1：[-0-9.]+ V，[-0-9.]+ A，SOC "
                                                      "[0-9.]+ %$")
                                           .arg(kClock))
                        .match(text("lastValuesLabel"))
                        .hasMatch())
            << qPrintable(text("lastValuesLabel"));
        EXPECT_EQ(text("packSummaryAgeLabel"), QStringLiteral("汇总数据：无"));
    }
};

TEST_F(LostLinkTest, PeerClosingOrResettingIsSaidWithinAPollPeriod) {
    struct Case {
        const char* name;
        void (sim::SimServer::*fault)();
    };
    // A reset reads as a close on this system's sockets, so both name the same cause.
    const Case cases[] = {
        {"close", &sim::SimServer::closeConnections},
        {"reset", &sim::SimServer::resetConnections},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        monitor.received.clear();
        startDirectSimulator();
        connectAndSeePack();
        QElapsedTimer noticed;
        noticed.start();
        (simulator.get()->*test.fault)();
        ASSERT_TRUE(waitFor([&] { return offersStart(); }, kPollMs));
        EXPECT_LT(noticed.elapsed(), kPollMs);
        expectLossSaid(QStringLiteral("对方关闭了连接"));
        // A press of the connect button starts afresh.
        connectAndSeePack();
        EXPECT_EQ(text("lastValuesLabel"), QString());
        pressConnect();
        EXPECT_EQ(text("linkStateLabel"), QStringLiteral("连接：已关闭"));
    }
}

// The line limit of the command line ends the connection as the on-demand close does, and the
// tool notices it at once: the wait before such a drop is the simulator's, while it sends its
// lines at the pace of the polls.
TEST_F(LostLinkTest, LineLimitOfTheSimulatorIsNoticedAtOnce) {
    sim::SimOptions options;
    options.faults.dropAfter = 40;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    QElapsedTimer sinceDrop;
    QObject::connect(simulator.get(), &sim::SimServer::clientDisconnected, simulator.get(),
                     [&] { sinceDrop.start(); });
    connectAndSeePack();
    ASSERT_TRUE(waitFor([&] { return offersStart(); }, 10 * kPollMs));
    ASSERT_TRUE(sinceDrop.isValid());
    EXPECT_LT(sinceDrop.elapsed(), kPollMs);
    expectLossSaid(QStringLiteral("对方关闭了连接"));
}

TEST_F(LostLinkTest, SilentLinkIsSaidButStaysOpen) {
    startDirectSimulator();
    connectAndSeePack();
    simulator->setSilent(true);
    // Three poll periods without a line.
    ASSERT_TRUE(waitFor(
        [&] {
            return QRegularExpression(QStringLiteral("^连接：已 [3-5] 秒无数据$"))
                .match(text("linkStateLabel"))
                .hasMatch();
        },
        5 * kPollMs))
        << qPrintable(text("linkStateLabel"));
    EXPECT_TRUE(offersStop());
    EXPECT_TRUE(window.links().isTcpConnected());
    EXPECT_EQ(monitorLines(QStringLiteral("连接于.*")), 0);
    EXPECT_NE(text("总电压标签"), QStringLiteral("*"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^汇总数据：[3-9] 秒前$"))
                    .match(text("packSummaryAgeLabel"))
                    .hasMatch())
        << qPrintable(text("packSummaryAgeLabel"));

    simulator->setSilent(false);
    ASSERT_TRUE(waitFor([&] { return text("linkStateLabel") == QStringLiteral("连接：正常"); },
                        2 * kPollMs));
    EXPECT_TRUE(
        waitFor([&] { return text("packSummaryAgeLabel") == QStringLiteral("汇总数据：0 秒前"); },
                2 * kPollMs));
}

TEST_F(LostLinkTest, VanishedSerialDeviceIsSaidWithinAPollPeriod) {
    if (const QString reason = noSerialPairReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    sim::SimOptions options;
    ASSERT_TRUE(startSerialSimulator(options)) << "socat pseudo-terminals";
    connectAndSeePack();

    QElapsedTimer noticed;
    noticed.start();
    socat.terminate();
    ASSERT_TRUE(waitFor([&] { return offersStart(); }, kPollMs));
    EXPECT_LT(noticed.elapsed(), kPollMs);
    expectLossSaid(QStringLiteral("串口设备已不存在"));
}

TEST_F(LostLinkTest, WithoutAutomaticReconnectionALostLinkStaysClosed) {
    EXPECT_FALSE(control<QCheckBox>("autoReconnectCheckBox")->isChecked());
    startDirectSimulator();
    connectAndSeePack();
    simulator->closeConnections();
    ASSERT_TRUE(waitFor([&] { return offersStart(); }, kPollMs));
    QTest::qWait(kReconnectMs + kPollMs);
    EXPECT_TRUE(offersStart());
    EXPECT_EQ(simulator->connectionCount(), 0);
    EXPECT_EQ(monitorLines(QStringLiteral(".*正在重新连接.*")), 0);
}

TEST_F(LostLinkTest, AutomaticReconnectionBringsTheSessionBack) {
    control<QCheckBox>("autoReconnectCheckBox")->setChecked(true);
    startDirectSimulator();
    connectAndSeePack();
    simulator->closeConnections();
    // Closed as Stop closes it; the button offers to cancel the reconnection meanwhile.
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("取消"); }, kPollMs));
    EXPECT_EQ(text("总电压标签"), QStringLiteral("*"));
    EXPECT_FALSE(control<QLineEdit>("服务器端口编辑框")->isEnabled());

    ASSERT_TRUE(waitFor([&] { return offersStop(); }, kReconnectMs + 2 * kPollMs));
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    expectPackShown();
    EXPECT_EQ(monitorLines(QStringLiteral("%1 正在重新连接（第 1 次）").arg(kClock)), 1);
    EXPECT_EQ(monitorLines(QStringLiteral("连接已于 %1 恢复").arg(kClock)), 1);
    EXPECT_TRUE(waitFor([&] { return text("linkStateLabel") == QStringLiteral("连接：正常"); }));
}

TEST_F(LostLinkTest, EngineerStopsTheAutomaticReconnection) {
    control<QCheckBox>("autoReconnectCheckBox")->setChecked(true);
    startDirectSimulator();
    connectAndSeePack();
    // The simulator goes away altogether: every attempt is refused, and each is logged.
    simulator.reset();
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("取消"); }, kPollMs));
    ASSERT_TRUE(waitFor(
        [&] { return monitorLines(QStringLiteral("第 1 次重新连接失败：连接被拒绝或超时")) == 1; },
        kReconnectMs + 2 * kPollMs));
    EXPECT_EQ(connectCaption(), QStringLiteral("取消"));

    pressConnect();
    EXPECT_TRUE(offersStart());
    EXPECT_TRUE(control<QLineEdit>("服务器端口编辑框")->isEnabled());
    EXPECT_EQ(monitorLines(QStringLiteral("已停止自动重新连接")), 1);
    EXPECT_EQ(text("linkStateLabel"), QStringLiteral("连接：已关闭"));
    QTest::qWait(kReconnectMs + kPollMs);
    EXPECT_EQ(monitorLines(QStringLiteral(".*第 2 次.*")), 0);
    EXPECT_TRUE(offersStart());
}

// Unticking the choice while attempts go on ends them at once, as the button does.
TEST_F(LostLinkTest, UntickingAutomaticReconnectionStopsTheAttemptsAtOnce) {
    auto* automatic = control<QCheckBox>("autoReconnectCheckBox");
    automatic->setChecked(true);
    startDirectSimulator();
    connectAndSeePack();
    simulator.reset();
    ASSERT_TRUE(waitFor(
        [&] { return monitorLines(QStringLiteral("第 1 次重新连接失败：连接被拒绝或超时")) == 1; },
        kReconnectMs + 2 * kPollMs));

    automatic->click();
    EXPECT_TRUE(offersStart());
    EXPECT_TRUE(control<QLineEdit>("服务器端口编辑框")->isEnabled());
    EXPECT_EQ(monitorLines(QStringLiteral("已停止自动重新连接")), 1);
    EXPECT_FALSE(window.session().reconnecting());
    QTest::qWait(kReconnectMs + kPollMs);
    EXPECT_EQ(monitorLines(QStringLiteral(".*第 2 次.*")), 0);
    EXPECT_TRUE(offersStart());
}

}  // namespace
}  // namespace bms::test
