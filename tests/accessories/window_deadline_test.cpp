// Every module and accessory window's requests wait under the shared deadline: a row whose answer
// has not come shows "No answer", an answer in time shows as before, and a module register's
// acknowledgement, which carries no status, stays a success.

#include <QTest>

#include <utility>
#include <vector>

#include "core/codecs.h"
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

// Commands whose answer fills several labels or a feedback label: each label ends at the
// deadline as every read does.
struct CommandRow {
    WindowId window;
    std::vector<std::pair<const char*, const char*>> typed;  // edit box and text
    const char* button;
    std::vector<const char*> labels;
};

const std::vector<const char*> kTimeLabels{"当前时标签", "当前分标签", "当前秒标签"};
const std::vector<const char*> kDateLabels{"当前年标签", "当前月标签", "当前日标签",
                                           "当前星期标签"};
const std::vector<std::pair<const char*, const char*>> kTime{
    {"时输入编辑框", "13"}, {"分输入编辑框", "45"}, {"秒输入编辑框", "30"}};
const std::vector<std::pair<const char*, const char*>> kDate{
    {"年输入编辑框", "25"}, {"月输入编辑框", "6"}, {"日输入编辑框", "20"}, {"星期输入编辑框", "5"}};

const CommandRow kCommandRows[] = {
    {WindowId::DataLogger, {}, "读取时间按钮", kTimeLabels},
    {WindowId::DataLogger, {}, "读取日期按钮", kDateLabels},
    {WindowId::DataLogger, kTime, "保存时间按钮", kTimeLabels},
    {WindowId::DataLogger, kDate, "保存日期按钮", kDateLabels},
    {WindowId::SwitchControl, {}, "开关0持续开_按钮", {"开关0反馈信息标签"}},
    {WindowId::SwitchControl, {}, "开关7关闭_按钮", {"开关7反馈信息标签"}},
    {WindowId::SwitchControl,
     {{"开关3设定时间编辑框", "5"}},
     "开关3按时间开_按钮",
     {"开关3反馈信息标签"}},
    {WindowId::SwitchControl,
     {{"指定编号输入编辑框", "200"}},
     "指定编号开关持续开_按钮",
     {"指定编号开关反馈信息标签"}},
};

TEST_F(WindowDeadlineTest, EveryCommandWithoutAnswerShowsNoAnswerInEachOfItsLabels) {
    for (const CommandRow& row : kCommandRows) {
        SCOPED_TRACE(row.button);
        open(row.window);
        for (const auto& [edit, text] : row.typed) type(row.window, edit, QString::fromUtf8(text));
        click(row.window, row.button);
        for (const char* label : row.labels) EXPECT_EQ(partText(row.window, label), WaitText);
        EXPECT_FALSE(takeSent().isEmpty());
        EXPECT_FALSE(takeError());
        letDeadlinePass();
        for (const char* label : row.labels)
            EXPECT_EQ(partText(row.window, label), QStringLiteral("No answer")) << label;
    }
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
