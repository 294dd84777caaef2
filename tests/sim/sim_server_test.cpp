// The simulator over real TCP connections in this process: direct and relay sessions, and
// the faults it injects into what it sends.

#include "sim_server.h"
#include "frame_line.h"
#include "line_client.h"
#include "password_words.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

#include "support/peer_end.h"

namespace bms::sim {
namespace {

using test::LineClient;
using test::toolLine;

// This is one poll, framed as the tool sends it, and it is answered with the six summary lines.
const QString kPoll = toolLine(QStringLiteral("5"));

class SimServerTest : public ::testing::Test {
protected:
    // The pack stands still, so that answers can be compared with the responder's.
    static SimOptions stillOptions(SimMode mode = SimMode::Direct) {
        SimOptions options;
        options.mode = mode;
        options.modelStepMs = 0;
        return options;
    }

    // Starts a server and connects a client to it.
    LineClient& connectTo(const SimOptions& options) {
        // The log function given here ignores every message.
        server_ = std::make_unique<SimServer>(options, [](const QString&) {});
        // EXPECT is used rather than ASSERT because ASSERT cannot return from a function that
        // returns a reference. A failed start still shows, and the client then fails to connect.
        EXPECT_TRUE(server_->start()) << server_->errorString().toStdString();
        client_ = std::make_unique<LineClient>(server_->serverPort());
        EXPECT_TRUE(client_->waitConnected());
        return *client_;
    }

    // Kept as members so that the server and client outlive connectTo. Tests that loop replace
    // them, which destroys the previous pair.
    std::unique_ptr<SimServer> server_;
    std::unique_ptr<LineClient> client_;
};

// With no port set, start must end with a nonzero port, and the endpoint text names the loopback
// address with that port.
TEST_F(SimServerTest, ListensOnAFreeLoopbackPortAndSaysWhere) {
    SimServer server(stillOptions());
    ASSERT_TRUE(server.start());
    EXPECT_NE(server.serverPort(), 0);
    EXPECT_EQ(server.endpointText(),
              QStringLiteral("listening on 127.0.0.1:%1").arg(server.serverPort()));
}

TEST_F(SimServerTest, DirectClientGetsTheSummaryForAPollAndAnswersToRequests) {
    LineClient& client = connectTo(stillOptions());
    // The poll and request 6 go in one write. The fixed reply to the request must follow all six
    // summary lines, byte for byte.
    client.send(kPoll +
                toolLine(QStringLiteral("6"), QStringLiteral("09A00100,FFFFFFFF,FFFFFFFF,")));
    ASSERT_TRUE(client.waitForLines(7));
    QStringList expected = server_->responder().summaryLines();
    expected.append(QStringLiteral("T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n"));
    EXPECT_EQ(client.lines(), expected);
    EXPECT_EQ(server_->connectionCount(), 1);
}

TEST_F(SimServerTest, RunningPackMovesBetweenPolls) {
    SimOptions options = stillOptions();
    // A 10 ms step lets the model move. The test passes once the responder's summary differs from
    // the first poll's answer, within qWaitFor's default wait.
    options.modelStepMs = 10;
    LineClient& client = connectTo(options);
    client.send(kPoll);
    ASSERT_TRUE(client.waitForLines(6));
    const QStringList first = client.lines();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_->responder().summaryLines() != first; }));
}

TEST_F(SimServerTest, RelayClientLogsInAndIsServed) {
    SimOptions options = stillOptions(SimMode::Relay);
    options.password = QStringLiteral("pw");
    LineClient& client = connectTo(options);
    // S1 draws two lines, S2 and B. Only the SC login with the right password words draws the
    // third line, D,1, after which S5 is answered with the summary.
    client.send(toolLine(QStringLiteral("S1")));
    ASSERT_TRUE(client.waitForLines(2));
    client.send(
        toolLine(QStringLiteral("SC"), passwordWords(QStringLiteral("pw")).join(u',') + u','));
    ASSERT_TRUE(client.waitForLines(3));
    EXPECT_EQ(client.lines().mid(0, 3), (QStringList{QStringLiteral("T,075BCD15,S2,\r\n"),
                                                     QStringLiteral("T,075BCD15,B,\r\n"),
                                                     QStringLiteral("T,075BCD15,D,1,\r\n")}));
    client.send(toolLine(QStringLiteral("S5")));
    ASSERT_TRUE(client.waitForLines(9));
    // The summary follows the three login lines, from index 3 on.
    EXPECT_EQ(client.lines().mid(3), server_->responder().summaryLines());
}

TEST_F(SimServerTest, RelayRejectsAWrongPasswordAndCloses) {
    SimOptions options = stillOptions(SimMode::Relay);
    options.password = QStringLiteral("pw");
    LineClient& client = connectTo(options);
    client.send(
        toolLine(QStringLiteral("SC"), passwordWords(QStringLiteral("px")).join(u',') + u','));
    // A wrong password draws the single D,0 line, then the server closes, and its connection count
    // falls back to zero.
    ASSERT_TRUE(client.waitForDisconnect());
    EXPECT_EQ(client.lines(), QStringList{QStringLiteral("T,075BCD15,D,0,\r\n")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_->connectionCount() == 0; }));
}

TEST_F(SimServerTest, RelayDoesNotStartWithoutAPasswordOrWithOneTooLong) {
    // Both an empty password and one of twelve characters keep the server from starting, and no
    // port is left bound.
    for (const char* password : {"", "twelve chars"}) {
        SCOPED_TRACE(password);
        SimOptions options = stillOptions(SimMode::Relay);
        options.password = QLatin1StringView(password);
        SimServer server(options);
        EXPECT_FALSE(server.start());
        EXPECT_FALSE(server.errorString().isEmpty());
        EXPECT_EQ(server.serverPort(), 0);
    }
}

TEST_F(SimServerTest, SplitWritesArriveInPiecesAndReassembleToTheSameLines) {
    SimOptions options = stillOptions();
    options.faults.splitWrites = true;
    LineClient& client = connectTo(options);
    client.send(kPoll);
    ASSERT_TRUE(client.waitForLines(6));
    EXPECT_EQ(client.lines(), server_->responder().summaryLines());
    // More blocks than lines shows that the writes really were split, while the reassembled lines
    // still match the summary.
    EXPECT_GT(client.blocks(), 6);
}

TEST_F(SimServerTest, DropAfterClosesOnceThatManyLinesAreSent) {
    // Running with both whole and split writes checks that the drop counts lines, not write calls.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split ? "split writes" : "whole lines");
        SimOptions options = stillOptions();
        options.faults.dropAfter = 3;
        options.faults.splitWrites = split;
        LineClient& client = connectTo(options);
        client.send(kPoll);
        ASSERT_TRUE(client.waitForDisconnect());
        EXPECT_EQ(client.lines(), server_->responder().summaryLines().mid(0, 3));
    }
}

TEST_F(SimServerTest, SilentAfterKeepsTheConnectionOpenUntilTheServerSpeaksAgain) {
    SimOptions options = stillOptions();
    // After four lines the server goes silent without closing. The second poll gets nothing within
    // 300 ms, and the connection stays counted.
    options.faults.silentAfter = 4;
    LineClient& client = connectTo(options);
    client.send(kPoll);
    ASSERT_TRUE(client.waitForLines(4));
    client.send(kPoll);
    QTest::qWait(300);
    EXPECT_EQ(client.lines(), server_->responder().summaryLines().mid(0, 4));
    EXPECT_FALSE(client.disconnected());
    EXPECT_EQ(server_->connectionCount(), 1);

    // Lifting the silence lets the third poll get all six summary lines, which land at indexes 4
    // to 9.
    server_->setSilent(false);
    client.send(kPoll);
    ASSERT_TRUE(client.waitForLines(10));
    EXPECT_EQ(client.lines().mid(4), server_->responder().summaryLines());
}

TEST_F(SimServerTest, SilenceOnDemandHoldsForLaterClientsToo) {
    LineClient& first = connectTo(stillOptions());
    // Silence set before the second client connects still holds for that client, so it is not tied
    // to a connection.
    server_->setSilent(true);
    LineClient second(server_->serverPort());
    ASSERT_TRUE(second.waitConnected());
    first.send(kPoll);
    second.send(kPoll);
    QTest::qWait(300);
    EXPECT_TRUE(first.lines().isEmpty());
    EXPECT_TRUE(second.lines().isEmpty());
    // Both connections stay open despite the silence.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_->connectionCount() == 2; }));
}

// What the client's system reports for the end of the connection: the end of the data for an
// orderly close, a connection reset for a reset.
TEST_F(SimServerTest, CloseAndResetOnDemandEndTheConnectionAsAPeerWould) {
    // Each case pairs a server action with the end the client's system must report.
    struct Case {
        const char* name;
        void (SimServer::*fault)();
        bms::test::PeerEnd expected;
    };
    const Case cases[] = {
        {"close", &SimServer::closeConnections, bms::test::PeerEnd::Orderly},
        {"reset", &SimServer::resetConnections, bms::test::PeerEnd::Reset},
    };
    for (const Case& end : cases) {
        SCOPED_TRACE(end.name);
        // A bare QTcpSocket is used so that its descriptor can be handed to waitForPeerEnd.
        QTcpSocket client;
        server_ = std::make_unique<SimServer>(stillOptions(), [](const QString&) {});
        ASSERT_TRUE(server_->start());
        client.connectToHost(QStringLiteral("127.0.0.1"), server_->serverPort());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server_->connectionCount() == 1; }));

        (server_.get()->*end.fault)();
        EXPECT_EQ(bms::test::waitForPeerEnd(client.socketDescriptor(), 2000), end.expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server_->connectionCount() == 0; }));
    }
}

TEST_F(SimServerTest, MalformedEveryNthLineReplacesExactlyThoseLines) {
    SimOptions options = stillOptions();
    // With every second line malformed, indexes 1, 3 and 5 are replaced. The other lines must
    // equal the summary, and a replaced line must either fail to parse or carry a BMC other than
    // kBmcHex.
    options.faults.malformedEvery = 2;
    LineClient& client = connectTo(options);
    client.send(kPoll);
    ASSERT_TRUE(client.waitForLines(6));
    const QStringList expected = server_->responder().summaryLines();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_EQ(client.lines()[i], expected[i]);
            continue;
        }
        const auto frame = test::parseFrameLine(client.lines()[i]);
        EXPECT_TRUE(!frame || frame->bmc != QLatin1StringView(test::kBmcHex))
            << client.lines()[i].toStdString();
    }
}

TEST_F(SimServerTest, BurstSendsSummaryFramesUnprompted) {
    SimOptions options = stillOptions();
    // With a burst rate set, summary frames arrive without any poll. Fifteen lines must cycle
    // through the six summary lines in order, starting from the first.
    options.faults.burstRate = 200;
    LineClient& client = connectTo(options);
    ASSERT_TRUE(client.waitForLines(15));
    const QStringList summary = server_->responder().summaryLines();
    for (int i = 0; i < 15; ++i) EXPECT_EQ(client.lines()[i], summary[i % 6]) << i;
}

TEST_F(SimServerTest, RelayBurstWaitsForTheLogin) {
    SimOptions options = stillOptions(SimMode::Relay);
    options.password = QStringLiteral("pw");
    options.faults.burstRate = 500;
    LineClient& client = connectTo(options);
    // No line may arrive within 200 ms before the login. After it, the first line is the D,1
    // acceptance, followed by at least six burst lines.
    EXPECT_FALSE(client.waitForLines(1, 200));
    client.send(
        toolLine(QStringLiteral("SC"), passwordWords(QStringLiteral("pw")).join(u',') + u','));
    ASSERT_TRUE(client.waitForLines(7));
    EXPECT_EQ(client.lines()[0], QStringLiteral("T,075BCD15,D,1,\r\n"));
}

}  // namespace
}  // namespace bms::sim
