// Sending and dispatching lines through the real main window.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "core/frame_router.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

class GatewayTest : public MainWindowTest {
protected:
    // This is the main window's BMC number box, which outgoing lines read and replies may change.
    QLineEdit* bmcNumber() { return control<QLineEdit>("BMC编号编辑框"); }
    Gateway& gateway() { return window.gateway(); }
};

// On a serial link that is not connected, the frame is refused: an error is raised, no bytes go
// out, no monitor line appears and the sent flag stays clear.
TEST_F(GatewayTest, CanFrameOnAClosedConnectionIsRefusedWithAnError) {
    useSerialLink();
    gateway().sendCanFrame("09A00180", "00FFFFFF", "FFFFFFFF");
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(link.serial.isEmpty());
    EXPECT_TRUE(monitor.sent.isEmpty());
    EXPECT_FALSE(window.flags().lineSentFlag);
}

TEST_F(GatewayTest, CanFrameCarriesTheBmcNumberAsEightHexDigits) {
    struct Case {
        const char* bmc;
        const char* line;
    };
    // The BMC number is written as eight hex digits. 305419896 is 0x12345678, 100000000 is
    // 0x05F5E100, and text that is not a number gives 00000000.
    const Case cases[] = {
        {"305419896", "T,12345678,6,09A00180,00FFFFFF,FFFFFFFF,\r\n"},
        {"100000000", "T,05F5E100,6,09A00180,00FFFFFF,FFFFFFFF,\r\n"},
        {"abc", "T,00000000,6,09A00180,00FFFFFF,FFFFFFFF,\r\n"},
    };
    useSerialLink();
    markConnected();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bmc);
        link.serial.clear();
        bmcNumber()->setText(QString::fromUtf8(c.bmc));
        gateway().sendCanFrame("09A00180", "00FFFFFF", "FFFFFFFF");
        ASSERT_EQ(link.serial.size(), 1);
        EXPECT_EQ(link.serial[0], QByteArray(c.line));
    }
    EXPECT_FALSE(window.errors().isRaised());
    EXPECT_TRUE(window.flags().lineSentFlag);
}

// The line is sent four times under different link settings. Only two reach TCP and one reaches
// serial, yet the monitor shows all four without the relay's S.
TEST_F(GatewayTest, LinesGoToTheChosenLinkAndTheMonitorShowsThemUnprefixed) {
    const QByteArray line = "T,05F5E100,5,\r\n";

    useNetworkLink(0);  // remote network: the relay wants "S" before the kind
    gateway().sendLine(line);
    useNetworkLink(1);  // direct network: unchanged
    gateway().sendLine(line);
    control<QComboBox>("网络模式选择框")->setCurrentIndex(-1);  // no mode chosen: nothing sent
    gateway().sendLine(line);
    useSerialLink();
    gateway().sendLine(line);

    EXPECT_EQ(link.tcp, (QList<QByteArray>{"T,05F5E100,S5,\r\n", line}));
    EXPECT_EQ(link.serial, (QList<QByteArray>{line}));
    EXPECT_EQ(monitor.sent, QStringList(4, QString::fromLatin1(line)));
}

// A kind-1 line is answered with kind 2 and field 1. Through the relay it goes out as S2, but the
// monitor shows it without the S.
TEST_F(GatewayTest, HelloIsAnsweredWithTheSendersNumber) {
    useNetworkLink(0);
    dispatch("T,05F5E100,1,\r\n");
    EXPECT_EQ(link.tcp, (QList<QByteArray>{"T,05F5E100,S2,1,\r\n"}));
    EXPECT_EQ(monitor.sent, QStringList{QStringLiteral("T,05F5E100,2,1,\r\n")});
}

// An S2 arriving from the relay clears the pending bind.
TEST_F(GatewayTest, RelayAcknowledgementEndsTheBindPhase) {
    window.flags().relayBindPending = true;
    dispatch("T,05F5E100,S2,\r\n");
    EXPECT_FALSE(window.flags().relayBindPending);
}

TEST_F(GatewayTest, ReplyTeachesTheBmcNumberOnSerialAndDirectLinks) {
    useSerialLink();
    markConnected();
    // On a serial link the sender sets the BMC number (05F5E100 becomes 100000000), and D,1 marks
    // the login.
    dispatch("T,05F5E100,D,1,\r\n");
    EXPECT_TRUE(window.flags().loggedIn);
    EXPECT_EQ(bmcNumber()->text(), QStringLiteral("100000000"));

    useNetworkLink(1);
    // On a direct network link the sender also sets the number: 075BCD15 becomes 123456789.
    dispatch("T,075BCD15,5,\r\n");
    EXPECT_EQ(bmcNumber()->text(), QStringLiteral("123456789"));
}

// A line that does not start with "T," is shown on the monitor and changes nothing else.
TEST_F(GatewayTest, LinesThatAreNotGatewayLinesAreOnlyShown) {
    bmcNumber()->setText(QStringLiteral("123456789"));
    dispatch("X,05F5E100,D,1,\r\n");
    EXPECT_EQ(monitor.received, QStringList{QStringLiteral("X,05F5E100,D,1,\r\n")});
    EXPECT_FALSE(window.flags().loggedIn);
    EXPECT_EQ(bmcNumber()->text(), QStringLiteral("123456789"));
}

TEST_F(GatewayTest, InvalidSenderNumbersNeverRedirectTheTool) {
    bmcNumber()->setText(QStringLiteral("123456789"));
    // The three senders are not-hex, empty and nine characters long. None of them changes the
    // number or the login, and each makes the monitor show the line plus the reason it was
    // ignored.
    for (const char* line : {"T,ZZ,D,1,\r\n", "T,,D,1,\r\n", "T,123456789,D,1,\r\n"}) {
        SCOPED_TRACE(line);
        monitor.received.clear();
        dispatch(line);
        EXPECT_EQ(bmcNumber()->text(), QStringLiteral("123456789"));
        EXPECT_FALSE(window.flags().loggedIn);
        ASSERT_EQ(monitor.received.size(), 2);  // the line, then why it was ignored
    }
}

// Through the relay, a reply from a different BMC is ignored and explained. The connected BMC's
// reply then logs in.
TEST_F(GatewayTest, ThroughTheRelayOnlyTheConnectedBmcIsListenedTo) {
    useNetworkLink(0);
    bmcNumber()->setText(QStringLiteral("100000000"));
    markConnected();
    dispatch("T,075BCD15,D,1,\r\n");  // 123456789: another controller on the relay
    EXPECT_EQ(bmcNumber()->text(), QStringLiteral("100000000"));
    EXPECT_FALSE(window.flags().loggedIn);
    EXPECT_EQ(monitor.received.size(), 2);

    dispatch("T,05F5E100,D,1,\r\n");
    EXPECT_TRUE(window.flags().loggedIn);
}

TEST_F(GatewayTest, LoginResultNeedsTheCommaBeforeTheLineEnd) {
    // "D,1" without its trailing comma does not count as a login.
    dispatch("T,05F5E100,D,1\r\n");
    EXPECT_FALSE(window.flags().loggedIn);
}

TEST_F(GatewayTest, RejectedLoginClosesTheConnection) {
    QSignalSpy close(&gateway(), &Gateway::closeRequested);
    // D,0 raises an error, shows "Password error!" and requests exactly one close.
    dispatch("T,05F5E100,D,0,\r\n");
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(monitor.received.contains(QStringLiteral("Password error!")));
    EXPECT_EQ(close.count(), 1);
}

TEST_F(GatewayTest, PasswordChangeResults) {
    struct Case {
        const char* line;
        const char* status;
        bool error;
        int closes;
    };
    // A result of 1 gives Done and a close, even without the final comma. A result of 0 raises an
    // error without closing, and an empty result leaves the label at Wait.
    const Case cases[] = {
        {"T,05F5E100,F,1,\r\n", "Done", false, 1},
        {"T,05F5E100,F,1\r\n", "Done", false, 1},  // compared without the line end
        {"T,05F5E100,F,0,\r\n", "Error", true, 0},
        {"T,05F5E100,F,\r\n", "Wait", false, 0},  // no result: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        window.errors().clear();
        control<QLabel>("修改密码状态标签")->setText(QStringLiteral("Wait"));
        QSignalSpy close(&gateway(), &Gateway::closeRequested);
        dispatch(c.line);
        EXPECT_EQ(text("修改密码状态标签"), QString::fromLatin1(c.status));
        EXPECT_EQ(window.errors().isRaised(), c.error);
        EXPECT_EQ(close.count(), c.closes);
    }
}

TEST_F(GatewayTest, PasswordRequestIsAnsweredOnTheNetworkWithTheMaskedEchoOnly) {
    useNetworkLink(0);
    bmcNumber()->setText(QStringLiteral("100000000"));
    control<QLineEdit>("远程密码编辑框")->setText(QStringLiteral("abc"));
    // The answer to B goes out as kind SC with the password in hex. The monitor copy has every
    // data word masked.
    dispatch("T,05F5E100,B,\r\n");
    EXPECT_EQ(link.tcp, (QList<QByteArray>{"T,05F5E100,SC,03616263,30303030,30303030,\r\n"}));
    ASSERT_EQ(monitor.sent.size(), 1);
    EXPECT_EQ(monitor.sent[0], QStringLiteral("T,05F5E100,C,********,********,********,\r\n"));
}

// A serial link leaves the request unanswered and raises no error. On a network link, a
// twelve-character password is refused with an error and a notice.
TEST_F(GatewayTest, PasswordRequestIsRefusedOnSerialAndForOverlongPasswords) {
    control<QLineEdit>("远程密码编辑框")->setText(QStringLiteral("abc"));
    useSerialLink();
    dispatch("T,05F5E100,B,\r\n");
    EXPECT_TRUE(link.serial.isEmpty());
    EXPECT_FALSE(window.errors().isRaised());

    useNetworkLink(1);
    control<QLineEdit>("远程密码编辑框")->setText(QStringLiteral("abcdefghijkl"));
    dispatch("T,05F5E100,B,\r\n");
    EXPECT_TRUE(link.tcp.isEmpty());
    EXPECT_TRUE(window.errors().isRaised());
    EXPECT_TRUE(monitor.received.contains(QStringLiteral("The password is too long")));
}

TEST_F(GatewayTest, OnlyWellFormedCanFramesAreRouted) {
    QStringList routed;
    window.router().setDecoder(DecoderSlot::PackSummary, [&](const CanFrame& frame) {
        routed.append(QString(frame.id) + QLatin1Char('/') + QString(frame.word1) +
                      QLatin1Char('/') + QString(frame.word2));
    });
    // Each identifier and each word must be exactly eight hex digits; any of these faults keeps
    // the frame from every decoder.
    const char* malformed[] = {
        "T,05F5E100,7,09A10001,1234,FFFFFFFF,\r\n",        // short word
        "T,05F5E100,7,09A10001,FFFFFFFF,\r\n",             // missing word
        "T,05F5E100,7,09A10001,FFFFFFFF,FFFFFFFG,\r\n",    // not hex
        "T,05F5E100,7,09A1001,FFFFFFFF,FFFFFFFF,\r\n",     // short identifier
        "T,05F5E100,7,09A10001,FFFFFFFF,FFFFFFFFFF,\r\n",  // long word
    };
    for (const char* line : malformed) dispatch(line);
    EXPECT_TRUE(routed.isEmpty());

    dispatch("T,05F5E100,7,09A10001,3F800000,43C80000,\r\n");
    // The decoder gets the identifier and both words without the BMC number.
    EXPECT_EQ(routed, QStringList{QStringLiteral("09A10001/3F800000/43C80000")});
}

}  // namespace
}  // namespace bms
