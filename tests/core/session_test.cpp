// The connection life cycle through the real main window: polling, error indication,
// counters, password change and connecting over real sockets.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "controls/colours.h"
#include "controls/window_registry.h"
#include "core/link_manager.h"
#include "core/session.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

class SessionTest : public MainWindowTest {
protected:
    // The messages below are checked in Chinese.
    SessionTest() { control<QRadioButton>("简体中文单选框")->click(); }

    Session& session() { return window.session(); }
    QPushButton* connectButton() { return control<QPushButton>("通信按钮"); }
    // background and fill read two colour roles of a control found by object name in the window's
    // registry. Labels are checked by background and the network status display by fill.
    std::optional<quint32> background(const char* name) {
        return colourOf(window.controls().widget(QString::fromUtf8(name)), ColourRole::Background);
    }
    std::optional<quint32> fill(const char* name) {
        return colourOf(window.controls().widget(QString::fromUtf8(name)), ColourRole::Fill);
    }
    // Drives statusRefreshTick directly rather than through a timer, so the tick counts in the
    // tests below are exact.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) session().statusRefreshTick();
    }
};

// With 100000000 in the BMC box, every line carries 05F5E100, which is that number in hex. While
// relayBindPending is set, one tick sends the S1 hello ahead of the S6 request for the installed
// count.
TEST_F(SessionTest, RelayHelloRepeatsUntilAcknowledgedWhileTheCountIsAskedFor) {
    useNetworkLink(0);
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("100000000"));
    markConnected();
    window.flags().relayBindPending = true;
    session().communicationTick();
    EXPECT_EQ(link.tcp, (QList<QByteArray>{"T,05F5E100,S1,\r\n",
                                           "T,05F5E100,S6,09A00100,FFFFFFFF,FFFFFFFF,\r\n"}));

    link.tcp.clear();
    // The S2 answer acknowledges the hello, so the next tick sends only the count request.
    dispatch("T,05F5E100,S2,\r\n");
    session().communicationTick();
    EXPECT_EQ(link.tcp, (QList<QByteArray>{"T,05F5E100,S6,09A00100,FFFFFFFF,FFFFFFFF,\r\n"}));
}

TEST_F(SessionTest, PollingPeriodAndRequestFollowTheState) {
    struct Case {
        const char* name;
        bool bicCountKnown;
        bool loggedIn;
        std::optional<int> cellBic;
        const char* line;
        int period;
    };
    const Case cases[] = {
        {"count unknown", false, true, std::nullopt, "T,05F5E100,6,09A00100,FFFFFFFF,FFFFFFFF,\r\n",
         1000},
        {"serial: never logged in", true, false, std::nullopt, "T,05F5E100,5,\r\n", 1000},
        {"network after login", true, true, std::nullopt, "T,05F5E100,5,\r\n", 3000},
        {"cell reading", true, true, 12, "T,05F5E100,6,09A0100C,FFFFFFFF,FFFFFFFF,\r\n", 1000},
    };
    // All four cases run on one serial link, so only the flags and the cell request change the
    // line sent and the period that follows.
    useSerialLink();
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("100000000"));
    markConnected();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.serial.clear();
        window.flags().bicCountKnown = c.bicCountKnown;
        window.flags().loggedIn = c.loggedIn;
        // The cell request is asked on each tick. Cell 12 shows up as 0C in the last byte of the
        // first word, 09A0100C, where 00 stands in the count-unknown line.
        session().setCellRequest([&c] { return c.cellBic; });
        session().communicationTick();
        EXPECT_EQ(link.serial, (QList<QByteArray>{c.line}));
        // The period is read after the tick, so it is the one the line just sent chose.
        EXPECT_EQ(session().communicationTimer().period(), c.period);
    }
}

TEST_F(SessionTest, InstalledCountAnswerEndsTheCountRequests) {
    // A command-7 answer alone sets bicCountKnown, which moves polling from the count request to
    // command 5 or a cell read.
    dispatch("T,05F5E100,7,09A10101,04FFFFFF,FFFFFFFF,\r\n");
    EXPECT_TRUE(window.flags().bicCountKnown);
}

TEST_F(SessionTest, OneErrorLightsTheLampOnceAndTheNoticeClosesAfterFiveSeconds) {
    QSignalSpy beeps(&session(), &Session::errorIndicated);
    window.errors().raise();
    ticks(1);
    EXPECT_EQ(background("错误指示灯标签"), colour::Red);
    EXPECT_EQ(text("错误指示灯标签"), QStringLiteral("ERR"));
    QWidget* notice = window.windows().find(WindowId::ErrorNotice);
    ASSERT_NE(notice, nullptr);
    // The notice is placed from the window's own position, so the expected point moves with the
    // window.
    EXPECT_EQ(notice->pos(), QPoint(window.x() + 512 - 190, window.y() + 280 - 100));

    window.errors().raise();  // within the five ticks: adds nothing
    ticks(1);
    window.errors().raise();
    ticks(3);
    // Three raises within the first five ticks give one beep, and the ticks clear the raised
    // state.
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(window.errors().isRaised());

    ticks(1);
    // On the sixth tick the lamp goes back to light grey with no text.
    EXPECT_EQ(background("错误指示灯标签"), colour::LightGrey);
    EXPECT_EQ(text("错误指示灯标签"), QString());

    ticks(44);  // 50 ticks since the last error
    EXPECT_TRUE(window.windows().exists(WindowId::ErrorNotice));
    ticks(1);
    // qWaitFor is used because the notice need not be gone the moment the tick returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.windows().exists(WindowId::ErrorNotice); }));

    window.errors().raise();
    // A raise after the lamp went out lights it again and beeps a second time.
    ticks(1);
    EXPECT_EQ(beeps.count(), 2);
}

TEST_F(SessionTest, PasswordBoxesSayWhatTheChangeAccepts) {
    // Both boxes are checked after switching to English and back, so the tooltip follows each
    // language change.
    for (const char* box : {"新密码编辑框", "重复输入密码编辑框"}) {
        control<QRadioButton>("英文单选框")->click();
        EXPECT_EQ(control<QLineEdit>(box)->toolTip(),
                  QStringLiteral("Accepts: 1 to 11 characters, digits and letters only"));
        control<QRadioButton>("简体中文单选框")->click();
        EXPECT_EQ(control<QLineEdit>(box)->toolTip(),
                  QStringLiteral("可输入：1 至 11 个字符，仅限数字和英文字母"));
    }
}

TEST_F(SessionTest, SentLinesCountPerTickAndFlashTheirLabel) {
    useSerialLink();
    for (int i = 0; i < 3; ++i) window.gateway().sendLine("T,05F5E100,5,\r\n");
    // Three lines sent within one tick show as a count of 1.
    ticks(1);
    EXPECT_EQ(text("发送计数标签"), QStringLiteral("1"));
    ticks(1);  // the flash shows on the tick after the count
    EXPECT_EQ(background("TX标签"), colour::White);
    ticks(1);
    EXPECT_EQ(background("TX标签"), colour::Red);

    // The clear button resets the count at once, without waiting for a tick.
    control<QPushButton>("清零发送计数按钮")->click();
    EXPECT_EQ(text("发送计数标签"), QStringLiteral("0"));
}

TEST_F(SessionTest, PasswordChangeChecksItsInput) {
    QLineEdit* password = control<QLineEdit>("新密码编辑框");
    QLineEdit* repeat = control<QLineEdit>("重复输入密码编辑框");
    // Pressed before any link is up, the change only reports, in English even with Chinese chosen,
    // and raises the error.
    control<QPushButton>("修改密码按钮")->click();
    EXPECT_TRUE(monitor.received.contains(QStringLiteral("BMS not connected!\r\n")));
    EXPECT_TRUE(window.errors().isRaised());

    useSerialLink();
    markConnected();
    struct Case {
        const char* password;
        const char* repeat;
    };
    // The help text beside the boxes allows digits and letters only: no symbols, no spaces.
    // Every refusal but that of a repeat that differs names the field and what it accepts; a
    // repeat that differs says so.
    const Case refused[] = {{"", ""},
                            {"abc", "abd"},
                            {"abcdefghijkl", "abcdefghijkl"},
                            {"密码", "密码"},
                            {"tab\there", "tab\there"},
                            {"a b!", "a b!"},
                            {"ab c", "ab c"},
                            {"abc!", "abc!"},
                            {"_abc", "_abc"},
                            {"ab-12", "ab-12"},
                            {"ａbc", "ａbc"}};  // a full-width letter
    for (const Case& c : refused) {
        SCOPED_TRACE(c.password);
        // The error and the monitor are cleared for each case, so the detail and the last monitor
        // line belong to this press. The empty serial link shows nothing was sent.
        window.errors().clear();
        monitor.received.clear();
        password->setText(QString::fromUtf8(c.password));
        repeat->setText(QString::fromUtf8(c.repeat));
        control<QPushButton>("修改密码按钮")->click();
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_TRUE(link.serial.isEmpty());
        ASSERT_FALSE(monitor.received.isEmpty());
        EXPECT_EQ(monitor.received.last(), QStringLiteral("请正确输入！\r\n"));
        // Every pair but abc/abd is equal and gets the field-and-accepts detail, including the
        // empty pair and the 12-character abcdefghijkl.
        EXPECT_EQ(window.errors().detail(),
                  qstrcmp(c.password, c.repeat) != 0
                      ? QStringLiteral("重复输入的密码与新密码不一致，密码未修改")
                      : QStringLiteral("输入新密码：可输入：1 至 11 个字符，仅限数字和英文字母"));
    }

    struct Accepted {
        const char* password;
        const char* words;
    };
    // A three-letter password and an 11-character mix of digits and both letter cases cover the
    // short end and the longest accepted length.
    const Accepted accepted[] = {
        {"abc", ",E,03616263,30303030,30303030,"},
        {"Zz09aA19zZ0", ",E,0B5A7A30,39614131,397A5A30,"},
    };
    for (const Accepted& c : accepted) {
        SCOPED_TRACE(c.password);
        window.errors().clear();
        link.serial.clear();
        password->setText(QString::fromUtf8(c.password));
        repeat->setText(QString::fromUtf8(c.password));
        control<QPushButton>("修改密码按钮")->click();
        EXPECT_FALSE(window.errors().isRaised());
        // The status label reads Wait while the change is sent and not yet answered.
        EXPECT_EQ(text("修改密码状态标签"), QStringLiteral("Wait"));
        ASSERT_EQ(link.serial.size(), 1);
        EXPECT_TRUE(link.serial[0].contains(c.words)) << link.serial[0].toStdString();
        // mid(3, 8) skips ",E," and takes the first word, which the monitor's copy of the sent
        // line must not show.
        EXPECT_FALSE(monitor.sent.last().contains(QString::fromLatin1(c.words).mid(3, 8)));
    }
}

TEST_F(SessionTest, NetworkLinkNeedsANineDigitBmcNumber) {
    useNetworkLink(1);
    // Port 1 is valid, so only the BMC number can stop the connect. Each refusal opens a message
    // box and raises no error.
    control<QLineEdit>("服务器端口编辑框")->setText(QStringLiteral("1"));
    for (const char* number : {"99999999", "1000000000", "+123456789", "12345678x", ""}) {
        SCOPED_TRACE(number);
        control<QLineEdit>("BMC编号编辑框")->setText(QString::fromUtf8(number));
        connectButton()->click();
        EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
        EXPECT_FALSE(session().connecting());
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("BMC编号错误提示框"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("请输入正确的BMC编号！"));
        // Deleting the box makes the next round's findChild find that round's box, not an old one.
        delete box;
    }
    EXPECT_FALSE(window.errors().isRaised());
}

TEST_F(SessionTest, ServerPortMustBeInRange) {
    useNetworkLink(1);
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("123456789"));
    // 0 and 65536 lie just outside 1 to 65535, and "80x" and empty are not numbers.
    for (const char* port : {"0", "65536", "80x", ""}) {
        SCOPED_TRACE(port);
        window.errors().clear();
        control<QLineEdit>("服务器端口编辑框")->setText(QString::fromUtf8(port));
        connectButton()->click();
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_FALSE(session().connecting());
    }
}

TEST_F(SessionTest, SerialPortThatCannotOpenIsReported) {
    useSerialLink();
    control<QComboBox>("串口号选择框")->setEditText(QStringLiteral("/dev/no-such-port"));
    connectButton()->click();
    EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(monitor.received.last().startsWith(QStringLiteral("串口未能打开")));
}

// Connecting for real, to a server in the test.
class SessionTcpTest : public SessionTest {
protected:
    SessionTcpTest() {
        // With the window's real links as writer, lines go out over the socket. listen takes a
        // free local port, which is copied into the port box.
        window.gateway().setLinkWriter(&window.links());
        server.listen(QHostAddress::LocalHost);
        control<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("127.0.0.1"));
        control<QLineEdit>("服务器端口编辑框")->setText(QString::number(server.serverPort()));
        // Ten digits with a leading zero are accepted and shown as 123456789 once connecting
        // starts.
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("0123456789"));
    }
    QTcpServer server;
};

TEST_F(SessionTcpTest, ConnectsLocksAndStartsPolling) {
    // With link 0, a connect sets relayBindPending and polls every 300, as checked below.
    useNetworkLink(0);
    connectButton()->click();
    EXPECT_EQ(text("BMC编号编辑框"), QStringLiteral("123456789"));
    EXPECT_TRUE(session().connecting());
    // The address box is locked as soon as connecting starts, before the connection is made.
    EXPECT_FALSE(control<QLineEdit>("服务器地址编辑框")->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return connectButton()->text() == "停止"; }));
    EXPECT_EQ(fill("网络状态显示"), colour::Green);
    EXPECT_TRUE(window.flags().relayBindPending);
    EXPECT_EQ(session().communicationTimer().period(), 300);
    EXPECT_FALSE(control<QLineEdit>("BMC编号编辑框")->isEnabled());

    // A press while open closes; nothing is reported.
    connectButton()->click();
    EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
    EXPECT_EQ(fill("网络状态显示"), colour::Black);
    EXPECT_TRUE(control<QLineEdit>("BMC编号编辑框")->isEnabled());
    // A period of 0 after closing means polling has stopped.
    EXPECT_EQ(session().communicationTimer().period(), 0);
    EXPECT_FALSE(window.errors().isRaised());
}

TEST_F(SessionTcpTest, PeerClosingTakesTheLostPath) {
    useNetworkLink(1);
    connectButton()->click();
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connectButton()->text() == "停止"; }));

    // Two whole lines and the start of a third: a receive count of 2 shows the fragment is not
    // counted. 075BCD15 is 123456789 in hex.
    peer->write("T,075BCD15,5,\r\nT,075BCD15,5,\r\nT,075");
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("接收计数标签") == "2"; }));
    QSignalSpy lost(&session(), &Session::lost);
    peer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connectButton()->text() == "开始"; }));
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(window.errors().isRaised());
    // The message of old, then when and why.
    ASSERT_GE(monitor.received.size(), 2);
    // The old fixed message comes second to last, and the line with the time and cause comes last.
    EXPECT_EQ(monitor.received[monitor.received.size() - 2],
              QStringLiteral("远程连接被断开！\r\n"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^连接于 \\d\\d:\\d\\d:\\d\\d 断开：对方关闭了连接$"))
            .match(monitor.received.last())
            .hasMatch())
        << qPrintable(monitor.received.last());
    EXPECT_EQ(fill("网络状态显示"), colour::Black);
}

TEST_F(SessionTcpTest, FailedConnectIsReportedAndUnlocks) {
    // The port comes from a server that is closed before connecting, so nothing listens there.
    const quint16 closedPort = server.serverPort();
    server.close();
    control<QLineEdit>("服务器端口编辑框")->setText(QString::number(closedPort));
    useNetworkLink(1);
    connectButton()->click();
    // The failure arrives after the press, so the test waits for connecting to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session().connecting(); }));
    EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_EQ(monitor.received.last(),
              QStringLiteral("未能连接远程服务器，请检查您的网络设置！\r\n"));
    EXPECT_TRUE(control<QLineEdit>("服务器地址编辑框")->isEnabled());
}

TEST_F(SessionTcpTest, SecondPressCancelsAConnectionUnderWay) {
    useNetworkLink(1);
    connectButton()->click();
    ASSERT_TRUE(session().connecting());
    connectButton()->click();
    EXPECT_FALSE(session().connecting());
    EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
    // The 50 ms wait gives a late connect result time to arrive. The button must still read start
    // and no error be raised.
    QTest::qWait(50);
    EXPECT_EQ(connectButton()->text(), QStringLiteral("开始"));
    EXPECT_FALSE(window.errors().isRaised());
}

}  // namespace
}  // namespace bms
