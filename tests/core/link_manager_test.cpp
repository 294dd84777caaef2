// Line assembly on the real serial and TCP links.

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "core/link_manager.h"
#include "support/main_window_fixture.h"
#include "support/programs.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Opens the window's TCP link to a local QTcpServer and keeps the server's end of the connection
// as `peer`, so each test writes bytes as the device would.
class TcpLinkTest : public MainWindowTest {
protected:
    TcpLinkTest() {
        server.listen(QHostAddress::LocalHost);
        // The spy is created before `openTcp` so that a `tcpConnected` emitted during the call is
        // not missed.
        QSignalSpy connected(&window.links(), &LinkManager::tcpConnected);
        window.links().openTcp(QStringLiteral("127.0.0.1"), server.serverPort());
        EXPECT_TRUE(connected.wait(5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
    }
    // Sends bytes and waits until `lines` lines in all have been dispatched.
    void send(const QByteArray& bytes, qint64 lines) {
        peer->write(bytes);
        // `receivedLines` is a running total for the whole fixture, so `lines` is the cumulative
        // count: for example 3 after the second `send` in the first test, not 1.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.links().receivedLines() >= lines; }));
        // The fixed pause lets any further, unexpected line arrive, so the checks that follow
        // would see it.
        QTest::qWait(20);  // nothing more arrives
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
};

TEST_F(TcpLinkTest, LinesEndAtCarriageReturnLineFeedOnly) {
    // "T,1" is held as a partial line. The next `send` completes it, and its lone CR stays inside:
    // "T,1,5,\rX,\r".
    send("T,1,1,\r\nT,1,S2,\r\nT,1", 2);
    EXPECT_EQ(monitor.received, (QStringList{"T,1,1,\r", "T,1,S2,\r"}));
    // A lone carriage return stays inside the line.
    send(",5,\rX,\r\n", 3);
    EXPECT_EQ(monitor.received.last(), QStringLiteral("T,1,5,\rX,\r"));
    EXPECT_EQ(window.links().receivedLines(), 3);
}

TEST_F(TcpLinkTest, AnEndlessLineIsDroppedNotKept) {
    // With 0 lines, `send` waits only for its fixed pause; the drop is checked through the
    // monitor's single "Dropped" entry instead.
    send(QByteArray(LinkManager::kMaxPendingBytes + 10, 'A'), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.received.size() == 1; }));
    EXPECT_TRUE(monitor.received.value(0).startsWith(QStringLiteral("Dropped")));
    send("T,1,5,\r\n", 1);
    EXPECT_EQ(monitor.received.last(), QStringLiteral("T,1,5,\r"));
}

TEST_F(TcpLinkTest, APartialLineDoesNotSurviveTheConnection) {
    // The partial "T,1,5" sits pending when the link closes. After reconnecting, only the new line
    // appears, so closing discards pending bytes.
    send("T,1,5", 0);
    window.links().closeLinks();
    window.links().openTcp(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }));
    // `peer` is replaced by the new connection so that later sends go to the reopened link.
    peer = server.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.links().isTcpConnected(); }));
    send("T,2,5,\r\n", 1);
    EXPECT_EQ(monitor.received, (QStringList{"T,2,5,\r"}));
}

TEST_F(TcpLinkTest, ReceivedLinesCountInTheirLabel) {
    send("T,1,5,\r\nT,1,5,\r\n", 2);
    EXPECT_EQ(text("接收计数标签"), QStringLiteral("2"));
    control<QAbstractButton>("清零接收计数按钮")->click();
    EXPECT_EQ(text("接收计数标签"), QStringLiteral("0"));
    EXPECT_EQ(window.links().receivedLines(), 0);
}

TEST_F(MainWindowTest, SerialLinesEndAtLineFeedAndDropCarriageReturns) {
    // The test relies on socat pseudo-terminals, so it is skipped on Windows.
    if (test::onWindows()) GTEST_SKIP() << "socat's pseudo-terminals exist on Unix only";
    QTemporaryDir dir;
    const QString toolEnd = dir.filePath(QStringLiteral("tool"));
    const QString otherEnd = dir.filePath(QStringLiteral("other"));
    QProcess socat;
    // socat joins two pseudo-terminals. The window opens `toolEnd` as its serial port, and the
    // test writes to `otherEnd` as the device.
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + toolEnd,
                                          QStringLiteral("pty,raw,echo=0,link=") + otherEnd});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(toolEnd) && QFileInfo::exists(otherEnd); }, 5000))
        << "socat pseudo-terminals";
    ASSERT_TRUE(window.links().openSerial(toolEnd, 115200));

    QFile other(otherEnd);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // The pieces cut lines mid-field and split one CR LF across two writes. The 30 ms pauses give
    // each piece a chance to arrive as its own block. "T,2,5,\n" has no CR, yet it still comes out
    // ending in CR LF.
    for (const char* piece : {"T,1,D", ",1,\r", "\nT,2,5,\nT,3", ",5,\r\n"}) {
        other.write(piece);
        QTest::qWait(30);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.links().receivedLines() == 3; }));
    EXPECT_EQ(monitor.received, (QStringList{"T,1,D,1,\r\n", "T,2,5,\r\n", "T,3,5,\r\n"}));
    window.links().closeLinks();
}

}  // namespace
}  // namespace bms
