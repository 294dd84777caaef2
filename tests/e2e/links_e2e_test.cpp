// Connecting to the simulated BMC over each kind of link and watching the pack arrive.

#include <QLabel>
#include <QLineEdit>

#include "controls/colours.h"
#include "core/codecs.h"
#include "core/session.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

// The BMC number typed before connecting differs from the simulator's, so the check after
// connecting shows that the tool replaced it with the number of the BMC that answered.
TEST_F(EndToEndTest, DirectGatewayOverTcp) {
    sim::SimOptions options;
    startSimulator(options);
    // These tests pass 1 as the first argument for the direct gateway, and 0 together with a
    // password for the relay.
    useNetwork(1, simulator->serverPort());
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("100000000"));
    pressConnect();
    // The total-voltage label holds "*" until a reading arrives, so the wait ends with the first
    // decoded frame.
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    EXPECT_EQ(connectCaption(), QStringLiteral("停止"));
    // The direct gateway teaches the number of the BMC that answers.
    EXPECT_EQ(text("BMC编号编辑框"), QString::number(sim::kDefaultBmcNumber));
    expectPackShown();
    EXPECT_TRUE(window.flags().bicCountKnown);
    EXPECT_EQ(window.session().communicationTimer().period(), 1000);  // never logged in
}

// Once logged in, the relay link polls every 3000 ms, against 1000 ms on the direct gateway; the
// period is waited for rather than read once.
TEST_F(EndToEndTest, RelayLoginAcceptedPollsEveryThreeSeconds) {
    startRelay(QStringLiteral("secret"));
    useNetwork(0, simulator->serverPort(), QStringLiteral("secret"));
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    EXPECT_TRUE(window.flags().loggedIn);
    EXPECT_FALSE(window.flags().relayBindPending);
    ASSERT_TRUE(waitFor([&] { return window.session().communicationTimer().period() == 3000; }));
    expectPackShown();
    // The password never shows in the frame monitor.
    for (const QString& line : monitor.sent) EXPECT_FALSE(line.contains(QStringLiteral("736563")));
}

// With a wrong password, the relay's "Password error!" line reaches the frame monitor and the
// caption falls back to "开始". Nothing was read, so the total voltage still shows "*".
TEST_F(EndToEndTest, RelayLoginRejectedClosesTheConnection) {
    startRelay(QStringLiteral("secret"));
    useNetwork(0, simulator->serverPort(), QStringLiteral("wrong"));
    pressConnect();
    ASSERT_TRUE(
        waitFor([&] { return monitor.received.contains(QStringLiteral("Password error!")); }));
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("开始"); }));
    EXPECT_FALSE(window.flags().loggedIn);
    // The server address field is editable again because the session has closed.
    EXPECT_TRUE(control<QLineEdit>("服务器地址编辑框")->isEnabled());
    EXPECT_EQ(text("总电压标签"), QStringLiteral("*"));
}

// Changing the password ends the session, shown by the caption returning to "开始". Connecting again
// with the new password typed into the remote-password field must log in.
TEST_F(EndToEndTest, RelayPasswordChangeThenLoginWithTheNewOne) {
    startRelay(QStringLiteral("secret"));
    useNetwork(0, simulator->serverPort(), QStringLiteral("secret"));
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return window.flags().loggedIn; }));

    control<QLineEdit>("新密码编辑框")->setText(QStringLiteral("n3w"));
    control<QLineEdit>("重复输入密码编辑框")->setText(QStringLiteral("n3w"));
    control<QAbstractButton>("修改密码按钮")->click();
    // The change is acknowledged with "Done" in the status label.
    ASSERT_TRUE(waitFor([&] { return text("修改密码状态标签") == QStringLiteral("Done"); }));
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("开始"); }));

    control<QLineEdit>("远程密码编辑框")->setText(QStringLiteral("n3w"));
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return window.flags().loggedIn; }));
}

// With dropAfter set, the simulator ends the connection itself. The tool must first run, showing
// "停止", then close on its own, showing "开始". It must also log the remote-disconnect line and turn
// the error indicator red with "ERR".
TEST_F(EndToEndTest, PeerDroppingTheConnectionIsReported) {
    sim::SimOptions options;
    options.faults.dropAfter = 10;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("停止"); }));
    ASSERT_TRUE(waitFor([&] { return connectCaption() == QStringLiteral("开始"); }));
    EXPECT_TRUE(monitor.received.contains(QStringLiteral("远程连接被断开！\r\n")));
    ASSERT_TRUE(waitFor([&] {
        return colourOf(window.controls().widget(QStringLiteral("错误指示灯标签")),
                        ColourRole::Background) == colour::Red;
    }));
    EXPECT_EQ(text("错误指示灯标签"), QStringLiteral("ERR"));
}

// With malformed lines and split writes injected, readings must still appear, and the learned BMC
// number must be the simulator's default.
TEST_F(EndToEndTest, MalformedAndSplitLinesShowNoFalseReadings) {
    sim::SimOptions options;
    options.faults.malformedEvery = 3;
    options.faults.splitWrites = true;
    startSimulator(options);
    useNetwork(1, simulator->serverPort());
    pressConnect();
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    ASSERT_TRUE(waitFor([&] { return text("电量标签") != QStringLiteral("*"); }));
    expectPackShown();
    EXPECT_EQ(text("BMC编号编辑框"), QString::number(sim::kDefaultBmcNumber));
}

// Serial fixture parameterised by baud rate; it is instantiated at 115200 and 9600.
class SerialEndToEndTest : public EndToEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(SerialEndToEndTest, SerialLinkAtEachSpeed) {
    if (const QString reason = noSerialPairReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    sim::SimOptions options;
    options.baudRate = GetParam();
    ASSERT_TRUE(startSerialSimulator(options)) << "socat pseudo-terminals";
    // Any speed other than 9600 ticks the 115200 radio button.
    control<QRadioButton>(GetParam() == 9600 ? "单选框9600" : "单选框115200")->setChecked(true);
    pressConnect();
    // This is checked at once, without waitFor, so the caption must already read "停止" when
    // pressConnect returns.
    ASSERT_EQ(connectCaption(), QStringLiteral("停止"));
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    expectPackShown();
    EXPECT_TRUE(window.flags().bicCountKnown);
    EXPECT_EQ(window.session().communicationTimer().period(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SerialEndToEndTest, ::testing::Values(115200, 9600));

// On Windows the tool's serial port is a COM port. scripts/windows maps one COM port of its Wine
// prefix onto a pseudo-terminal whose other end the Linux simulator holds, and names the port's
// number in BMS_TEST_COM_PORT.
TEST_F(EndToEndTest, ComPortToAnOutsideSimulator) {
    // qEnvironmentVariableIntValue yields 0 when the variable is unset or is not a number, so both
    // cases skip.
    const int port = qEnvironmentVariableIntValue("BMS_TEST_COM_PORT");
    if (port <= 0) GTEST_SKIP() << "no COM port leads to an outside simulator (BMS_TEST_COM_PORT)";
    control<QRadioButton>("串口通信单选框")->setChecked(true);
    // The combo box index must equal the COM number; for example, index 3 must read "COM3", and
    // the next line asserts this before connecting.
    control<QComboBox>("串口号选择框")->setCurrentIndex(port);
    ASSERT_EQ(control<QComboBox>("串口号选择框")->currentText(), QStringLiteral("COM%1").arg(port));
    pressConnect();
    ASSERT_EQ(connectCaption(), QStringLiteral("停止"));
    ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
    EXPECT_TRUE(window.flags().bicCountKnown);
    // A second press stops the session, and the caption returns to "开始" at once.
    pressConnect();
    EXPECT_EQ(connectCaption(), QStringLiteral("开始"));
}

}  // namespace
}  // namespace bms::test
