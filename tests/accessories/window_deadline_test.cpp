// Every module and accessory window's requests wait under the shared deadline: a row whose answer
// has not come shows "No answer", an answer in time shows as before, and a module register's
// acknowledgement, which carries no status, stays a success.

#include <QTest>

#include "core/request_tracker.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

class WindowDeadlineTest : public test::ModuleWindowTest {
protected:
    WindowDeadlineTest() { window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs); }
    // On a loaded machine a deadline's timer can fire after any fixed wait: wait for every
    // request to end as well.
    void letDeadlinePass() {
        QTest::qWait(UserSettings::kMinAnswerDeadlineMs + 100);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.requests().idle(); }, 10000));
    }
};

struct ReadRow {
    WindowId window;
    const char* read;
    const char* label;
};

const ReadRow kReadRows[] = {
    {WindowId::AcMeter, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::Pcs, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::Ems, "读取停机倒计时按钮", "停机倒计时显示标签"},
    {WindowId::Mppt, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::ChargerModule, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::ParallelUnit, "读取并机地址按钮", "并机地址值显示标签"},
    {WindowId::DcMeter, "读取模块ID按钮", "模块ID数值显示标签"},
    {WindowId::ThermalModule, "读_制冷开启温度_按钮", "制冷开启温度_显示标签"},
    {WindowId::SwitchControl, "读取软件版本按钮", "软件版本值显示标签"},
    {WindowId::Environment, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::Nrf24, "读取用户号按钮", "用户号显示标签"},
    {WindowId::Wifi, "读取固件版本按钮", "固件版本值显示标签"},
    {WindowId::Wifi, "读取WiFi名称按钮", "WiFi名称值显示标签"},
};

TEST_F(WindowDeadlineTest, EveryWindowsReadWithoutAnswerShowsNoAnswer) {
    for (const ReadRow& row : kReadRows) {
        SCOPED_TRACE(row.read);
        open(row.window);
        click(row.window, row.read);
    }
    EXPECT_FALSE(takeSent().isEmpty());
    // The WiFi name's eight frames go out 100 ms apart; its deadline starts with the last.
    const auto allUnanswered = [&] {
        for (const ReadRow& row : kReadRows)
            if (partText(row.window, row.label) != QStringLiteral("No answer")) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allUnanswered, 3000));
    for (const ReadRow& row : kReadRows)
        EXPECT_EQ(partText(row.window, row.label), QStringLiteral("No answer")) << row.label;
}

TEST_F(WindowDeadlineTest, ARegisterAcknowledgementIsASuccessAndCompletesTheWrite) {
    open(WindowId::DcMeter);
    type(WindowId::DcMeter, "模块ID设置编辑框", QStringLiteral("7"));
    click(WindowId::DcMeter, "保存模块ID按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A210CF,82000000,07000000"});
    receive("09A210DF", "82000000", "07000000");
    EXPECT_EQ(partText(WindowId::DcMeter, "模块ID数值显示标签"), QStringLiteral("Done"));
    letDeadlinePass();
    EXPECT_EQ(partText(WindowId::DcMeter, "模块ID数值显示标签"), QStringLiteral("Done"));
}

}  // namespace
}  // namespace bms
