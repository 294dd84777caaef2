// The PCS, MPPT, charging module and parallel unit windows through the real send and receive
// paths: their register tables, their status lamps, the PCS control command and the test
// commands.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/colours.h"
#include "core/codecs.h"
#include "modules/device_window.h"
#include "modules/indicators.h"
#include "modules/module_window_fixture.h"
#include "modules/test_command.h"

namespace bms {
namespace {

// Declared ahead so expectRequests can name it in the class below.
struct Request;

// Adds a typed open and a table runner for register requests to the module-window fixture.
class PowerDeviceWindowTest : public test::ModuleWindowTest {
protected:
    // qobject_cast yields null if the opened widget is not a DeviceWindow.
    DeviceWindow* openDevice(WindowId id) { return qobject_cast<DeviceWindow*>(open(id)); }
    void expectRequests(WindowId id, std::initializer_list<Request> requests);
};

// One request of a register table: the input typed first, the button, the frames expected
// (empty: refused with the error notice).
struct Request {
    // Null: nothing is typed and text only labels the trace.
    const char* editor;
    const char* text;
    const char* button;
    // ID,WORD1,WORD2 texts, in the order takeSent returns them.
    QStringList frames;
};

// Types, clicks, then drains both the sent frames and the error flag for each request in turn, so
// nothing carries over to the next; the error must be raised exactly when no frame is expected.
void PowerDeviceWindowTest::expectRequests(WindowId id, std::initializer_list<Request> requests) {
    for (const Request& request : requests) {
        // Several requests share a button, so the typed text joins it in the trace.
        SCOPED_TRACE(std::string(request.button) + " " + request.text);
        if (request.editor) type(id, request.editor, QString::fromUtf8(request.text));
        click(id, request.button);
        EXPECT_EQ(takeSent(), request.frames);
        EXPECT_EQ(takeError(), request.frames.isEmpty());
    }
}

// Read buttons send the plain read word of each register; saves send its write form, e.g. read
// 02000003 becomes B2000003 for a single and 02000000 becomes 82000000 for a byte. Values are left
// aligned: 255 gives FF000000 and 30 gives 1E000000, while 0 and 300 are refused. Singles go as
// IEEE 754 words: 1500 is 44BB8000 and 0.0001 is 38D1B717, while 0.00005 is refused.
TEST_F(PowerDeviceWindowTest, PcsRegisters) {
    openDevice(WindowId::Pcs);
    const WindowId id = WindowId::Pcs;
    expectRequests(
        id,
        {
            {nullptr, "", "读取固件版本按钮", {"09A21040,01000000,00000000"}},
            {nullptr, "", "读机型最大充电功率按钮", {"09A21040,01000004,00000000"}},
            {nullptr, "", "读机型最大放电功率按钮", {"09A21040,01000008,00000000"}},
            {nullptr, "", "读取PCS安装数量按钮", {"09A21040,02000000,00000000"}},
            {nullptr, "", "读取EMS指令超时时间按钮", {"09A21040,02000001,00000000"}},
            {nullptr, "", "读取是否关联BMS控制按钮", {"09A21040,02000002,00000000"}},
            {nullptr, "", "读取限制最大充电功率按钮", {"09A21040,02000003,00000000"}},
            {nullptr, "", "读取限制最大放电功率按钮", {"09A21040,02000007,00000000"}},
            {nullptr, "", "读取调节最大充电功率按钮", {"09A21040,00000000,00000000"}},
            {nullptr, "", "读取调节最大放电功率按钮", {"09A21040,00000004,00000000"}},
            {"PCS安装数量设置编辑框", "0", "保存PCS安装数量按钮", {}},
            {"PCS安装数量设置编辑框", "300", "保存PCS安装数量按钮", {}},  // no longer sent as 2C
            {"PCS安装数量设置编辑框", "255", "保存PCS安装数量按钮", {"09A21040,82000000,FF000000"}},
            {"EMS指令超时时间设置编辑框", "0", "保存EMS指令超时时间按钮", {}},
            {"EMS指令超时时间设置编辑框",
             "30",
             "保存EMS指令超时时间按钮",
             {"09A21040,82000001,1E000000"}},
            {"限制最大充电功率设置编辑框", "0.00005", "保存限制最大充电功率按钮", {}},
            {"限制最大充电功率设置编辑框",
             "0.0001",
             "保存限制最大充电功率按钮",
             {"09A21040,B2000003,38D1B717"}},
            {"限制最大放电功率设置编辑框",
             "5000",
             "保存限制最大放电功率按钮",
             {"09A21040,B2000007,459C4000"}},
            {"调节最大充电功率设置编辑框",
             "1500",
             "保存调节最大充电功率按钮",
             {"09A21040,B0000000,44BB8000"}},
            {"调节最大放电功率设置编辑框", "x", "保存调节最大放电功率按钮", {}},
            {nullptr, "", "保存是否关联BMS控制按钮", {}},  // nothing chosen
        });
    // Index 1 of the selection is sent as the byte word 01000000, where nothing chosen was refused
    // above.
    part<QComboBox>(id, "是否关联BMS控制选择组合框")->setCurrentIndex(1);
    click(id, "保存是否关联BMS控制按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A21040,82000002,01000000"});

    struct Reply {
        const char* word1;
        const char* word2;
        const char* label;
        const char* text;
    };
    // Replies come back on 09A21050; a save acknowledgement such as 82000002 or B0000004 turns the
    // label to Done, and a read reply shows its value, e.g. 000003E8 as 1000 and C4BB8000 as
    // -1500.0.
    for (const Reply& reply : {
             Reply{"01000000", "000003E8", "固件版本值显示标签", "1000"},
             Reply{"B1000004", "45FA0000", "机型最大充电功率值显示标签", "8000.0"},
             Reply{"02000002", "02000000", "是否关联BMS控制显示标签", "Not Set"},
             Reply{"02000002", "01000000", "是否关联BMS控制显示标签", "YES"},
             Reply{"82000002", "01000000", "是否关联BMS控制显示标签", "Done"},
             Reply{"32000003", "44BB8000", "限制最大充电功率数值显示标签", "1500.0"},
             Reply{"00000004", "C4BB8000", "调节最大放电功率数值显示标签", "-1500.0"},
             Reply{"B0000004", "C4BB8000", "调节最大放电功率数值显示标签", "Done"},
         }) {
        SCOPED_TRACE(reply.word1);
        receive("09A21050", reply.word1, reply.word2);
        EXPECT_EQ(partText(id, reply.label), QString::fromUtf8(reply.text));
    }
}

TEST_F(PowerDeviceWindowTest, PcsControlCommandAndLamps) {
    DeviceWindow* pcs = openDevice(WindowId::Pcs);
    const WindowId id = WindowId::Pcs;
    // Chinese is chosen so the control label is formatted in Chinese.
    control<QRadioButton>("简体中文单选框")->click();
    // C4BB8000 is the single -1500, shown with six decimals.
    receive("09A21041", "80000002", "C4BB8000");
    EXPECT_EQ(partText(id, "PCS受控状态显示标签"),
              QStringLiteral("PCS控制目标：并网，模式2，充电，功率-1500.000000W"));
    EXPECT_EQ(colourOf(part<QWidget>(id, "PCS受控状态显示标签"), ColourRole::Background),
              colour::LightGrey);
    receive("09A21041", "00000001", "3356BF95");  // 0.00000005 W
    EXPECT_EQ(partText(id, "PCS受控状态显示标签"),
              QStringLiteral("PCS控制目标：离网，模式1，待机，功率0.000000W"));
    receive("09A21041", "00000003", "42C80000");
    EXPECT_EQ(partText(id, "PCS受控状态显示标签"),
              QStringLiteral("PCS控制目标：离网，模式3，放电，功率100.000000W"));
    // After the switch the same frame yields the English text.
    control<QRadioButton>("英文单选框")->click();
    receive("09A21041", "80000002", "C4BB8000");
    EXPECT_EQ(partText(id, "PCS受控状态显示标签"),
              QStringLiteral("PCS target: On grid, mode 2, charging, power -1500.000000W"));

    // The window starts its lamps with the same periods as the stand-alone lamps in
    // IndicatorsTest.
    EXPECT_EQ(pcs->activityLamp()->timer().period(), 200);
    EXPECT_EQ(pcs->faultLamp()->timer().period(), 500);
    const auto fill = [&] {
        return colourOf(part<QWidget>(id, "参数故障指示灯"), ColourRole::Fill);
    };
    const auto activity = [&] {
        return colourOf(part<QWidget>(id, "PCS报文指示灯"), ColourRole::Background);
    };
    // This frame sets both the activity flag and the fault flag; ticking by hand shows activity
    // green and the fault red, and the fault's next tick blinks it white.
    receive("09A21051", "80000000", "00000000");
    pcs->activityLamp()->tick();
    pcs->faultLamp()->tick();
    EXPECT_EQ(activity(), colour::Green);
    EXPECT_EQ(fill(), colour::Red);
    pcs->faultLamp()->tick();
    EXPECT_EQ(fill(), colour::White);
    // The flags outlive the window: reopened, the fault still blinks.
    closeWindow(id);
    // pcs is fetched again because closeWindow deleted the old window together with its lamps.
    pcs = openDevice(id);
    pcs->faultLamp()->tick();
    EXPECT_EQ(fill(), colour::Red);
    receive("09A21051", "70000000", "00000000");
    pcs->faultLamp()->tick();
    EXPECT_EQ(fill(), colour::White);
}

TEST_F(PowerDeviceWindowTest, MpptAndChargerRegisters) {
    openDevice(WindowId::Mppt);
    openDevice(WindowId::ChargerModule);
    struct Case {
        WindowId id;
        const char* editor;
        const char* text;
        const char* button;
        QStringList frames;
    };
    const Case cases[] = {
        {WindowId::Mppt, nullptr, "", "读取MPPT安装数量按钮", {"09A21060,02000000,00000000"}},
        {WindowId::Mppt, nullptr, "", "读取最大充电限制电流按钮", {"09A21060,02000003,00000000"}},
        {WindowId::Mppt, nullptr, "", "读取调节充电限制电流按钮", {"09A21060,00000000,00000000"}},
        {WindowId::Mppt, "MPPT安装数量设置编辑框", "256", "保存MPPT安装数量按钮", {}},
        {WindowId::Mppt,
         "MPPT安装数量设置编辑框",
         "2",
         "保存MPPT安装数量按钮",
         {"09A21060,82000000,02000000"}},
        {WindowId::Mppt,
         "调节充电限制电流设置编辑框",
         "10.5",
         "保存调节充电限制电流按钮",
         {"09A21060,B0000000,41280000"}},
        {WindowId::ChargerModule,
         nullptr,
         "",
         "读取模块支持最低电压按钮",
         {"09A210A0,02000007,00000000"}},
        {WindowId::ChargerModule,
         nullptr,
         "",
         "读取模块支持最高电压按钮",
         {"09A210A0,0200000B,00000000"}},
        {WindowId::ChargerModule,
         "模块支持最高电压设置编辑框",
         "58.4",
         "保存模块支持最高电压按钮",
         {"09A210A0,B200000B,4269999A"}},
        {WindowId::ChargerModule, "模块安装数量设置编辑框", "256", "保存模块安装数量按钮", {}},
        {WindowId::ChargerModule, "EMS指令超时时间设置编辑框", "-5", "保存EMS指令超时时间按钮", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        if (test.editor) type(test.id, test.editor, QString::fromUtf8(test.text));
        click(test.id, test.button);
        EXPECT_EQ(takeSent(), test.frames);
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
    // 09A210B0 feeds the charger window and 09A21070 the MPPT window.
    receive("09A210B0", "0200000B", "4269999A");
    EXPECT_EQ(partText(WindowId::ChargerModule, "模块支持最高电压显示标签"),
              QStringLiteral("58.4"));
    receive("09A21070", "00000000", "41280000");
    EXPECT_EQ(partText(WindowId::Mppt, "调节充电限制电流数值显示标签"), QStringLiteral("10.5"));
    // Each window decodes its own identifiers only.
    EXPECT_EQ(partText(WindowId::ChargerModule, "调节充电限制电流数值显示标签"),
              QStringLiteral("*"));
}

// For each device, starting the periodic command with a blank current is refused: the box unticks,
// an error is raised and no timer runs. With valid inputs it ticks, runs with period 1000 and
// sends 10.5 and 48 as the singles 41280000 and 42400000 on each tick.
TEST_F(PowerDeviceWindowTest, TestCommandsCheckTheirInputsOnceWhenStarted) {
    struct Case {
        WindowId id;
        bool bmsFrame;
        const char* expectedId;
    };
    for (const Case& test :
         {Case{WindowId::Mppt, false, "09A21061"}, Case{WindowId::Mppt, true, "09A10001"},
          Case{WindowId::ChargerModule, false, "09A210A1"}}) {
        SCOPED_TRACE(test.expectedId);
        DeviceWindow* device = openDevice(test.id);
        // ASSERT_NE ends the whole test, not just this case, if the window has no TestCommand
        // child.
        auto* command = device->findChild<TestCommand*>();
        ASSERT_NE(command, nullptr);
        // The BMS radio switches the MPPT command to its BMS frame ID, 09A10001.
        if (test.bmsFrame) part<QRadioButton>(test.id, "BMS单选框1")->setChecked(true);
        auto* periodic = part<QCheckBox>(test.id, "选择框1");

        type(test.id, "电流编辑框", QString());
        type(test.id, "电压编辑框", QStringLiteral("48"));
        periodic->click();
        EXPECT_FALSE(periodic->isChecked());
        EXPECT_TRUE(takeError());
        EXPECT_FALSE(command->timer().isRunning());

        type(test.id, "电流编辑框", QStringLiteral("10.5"));
        periodic->click();
        EXPECT_TRUE(periodic->isChecked());
        EXPECT_EQ(command->timer().period(), 1000);
        // The inputs were taken at the start: later typing changes nothing.
        type(test.id, "电流编辑框", QStringLiteral("abc"));
        // Ticks are emitted by hand, so sends happen only here.
        emit command->timer().tick();
        emit command->timer().tick();
        const QString frame =
            QLatin1StringView(test.expectedId) + QStringLiteral(",41280000,42400000");
        EXPECT_EQ(takeSent(), (QStringList{frame, frame}));
        periodic->click();
        EXPECT_FALSE(command->timer().isRunning());
        if (test.bmsFrame) part<QRadioButton>(test.id, "EMS单选框2")->setChecked(true);
        closeWindow(test.id);
    }
}

// Unlike the inputs, the radios are read at every tick: the ID changes to 09A10001 while BMS is
// checked and back to 09A21061 after, and the current typed as 1 mid-run never reaches a frame.
TEST_F(PowerDeviceWindowTest, MpptTestCommandFollowsTheRadioButtonsAtEveryTick) {
    DeviceWindow* device = openDevice(WindowId::Mppt);
    auto* command = device->findChild<TestCommand*>();
    ASSERT_NE(command, nullptr);
    type(WindowId::Mppt, "电流编辑框", QStringLiteral("10.5"));
    type(WindowId::Mppt, "电压编辑框", QStringLiteral("48"));
    part<QCheckBox>(WindowId::Mppt, "选择框1")->click();
    ASSERT_TRUE(command->timer().isRunning());

    emit command->timer().tick();
    part<QRadioButton>(WindowId::Mppt, "BMS单选框1")->setChecked(true);
    type(WindowId::Mppt, "电流编辑框", QStringLiteral("1"));
    emit command->timer().tick();
    part<QRadioButton>(WindowId::Mppt, "EMS单选框2")->setChecked(true);
    emit command->timer().tick();
    EXPECT_EQ(takeSent(), (QStringList{"09A21061,41280000,42400000", "09A10001,41280000,42400000",
                                       "09A21061,41280000,42400000"}));
}

// 256, -1 and x are refused; 255 is saved as 82000000 FF000000 on ID 09A0FFF0, and replies come on
// 09A1FFF1.
TEST_F(PowerDeviceWindowTest, ParallelUnitAddress) {
    openDevice(WindowId::ParallelUnit);
    const WindowId id = WindowId::ParallelUnit;
    for (const char* refused : {"256", "-1", "x"}) {
        type(id, "并机地址设置编辑框", QString::fromUtf8(refused));
        click(id, "保存并机地址按钮");
        EXPECT_TRUE(takeSent().isEmpty()) << refused;
        EXPECT_TRUE(takeError()) << refused;
    }
    type(id, "并机地址设置编辑框", QStringLiteral("255"));
    click(id, "保存并机地址按钮");
    click(id, "读取固件版本按钮");
    EXPECT_EQ(takeSent(),
              (QStringList{"09A0FFF0,82000000,FF000000", "09A0FFF0,01000000,00000000"}));
    receive("09A1FFF1", "82000000", "FF000000");
    EXPECT_EQ(partText(id, "并机地址值显示标签"), QStringLiteral("Done"));
    // The saved address is read back; the label keeps "Done" and its tool tip tells.
    EXPECT_EQ(takeSent(), QStringList{"09A0FFF0,02000000,00000000"});
    receive("09A1FFF1", "02000000", "FF000000");
    EXPECT_EQ(partText(id, "并机地址值显示标签"), QStringLiteral("Done"));
    EXPECT_EQ(part<QLabel>(id, "并机地址值显示标签")->toolTip(), QStringLiteral("Read back: 255"));
    EXPECT_FALSE(takeError());
    // Once the read-back is answered, a further read reply shows its value again, 0A000000 as 10.
    receive("09A1FFF1", "02000000", "0A000000");
    EXPECT_EQ(partText(id, "并机地址值显示标签"), QStringLiteral("10"));
    // The firmware word is read whole, so 00000007 shows 7.
    receive("09A1FFF1", "81000000", "00000007");
    EXPECT_EQ(partText(id, "固件版本值显示标签"), QStringLiteral("7"));
}

}  // namespace
}  // namespace bms
