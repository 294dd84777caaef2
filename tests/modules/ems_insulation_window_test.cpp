// The EMS and the insulation monitor windows through the real send and receive paths: their
// registers, the EMS run commands with Run Hold on a test clock, its paged status and PCS
// commands, and the insulation readings with their lamps.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <tuple>

#include "controls/colours.h"
#include "core/codecs.h"
#include "modules/ems_window.h"
#include "modules/indicators.h"
#include "modules/insulation_window.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

// Exercises the EMS and insulation monitor windows by typing into editors, clicking buttons and
// feeding module frames through receive, then checking the frames gathered by takeSent, the error
// flag from takeError, label texts and lamp colours. Each fixture opens its window in its
// constructor and keeps the cast pointer, so a test can reach the hold timer, the lamp timer and
// the lamps and step them by emitting tick or calling tick, with no real clock. Case tables pair
// an editor text and a button with the exact frames expected, and an empty list means the window
// must refuse and raise an error. After a language radio button is clicked, a frame is received
// again before a label is read.
constexpr WindowId Ems = WindowId::Ems;
constexpr WindowId Insulation = WindowId::Insulation;

// Opens the EMS window for every test; ems is null if open returns a widget that is not an
// EmsWindow, because qobject_cast gives null on a type mismatch.
class EmsWindowTest : public test::ModuleWindowTest {
protected:
    EmsWindowTest() { ems = qobject_cast<EmsWindow*>(open(Ems)); }
    // A refusal means no frame was queued and an error notice was raised; the run-shot loop checks
    // this after each refused text.
    void expectRefused() {
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_TRUE(takeError());
    }
    EmsWindow* ems = nullptr;
};

// The editor shows what the module holds, so that one press of Save never writes back an older
// value, unless the engineer typed since the last save.
TEST_F(EmsWindowTest, AnEditorFollowsWhatWasReadUnlessTheEngineerTypedSinceTheLastSave) {
    auto* editor = part<QLineEdit>(Ems, "用户安装电力容量值输入编辑框");
    // Replays the module's reply to a read of register 02000016 on reply id 09A21010, so each call
    // stands for one fresh read of that register.
    const auto answer = [this](const char* value) { receive("09A21010", "02000016", value); };
    answer("46EA6000");  // 30000
    const QString read = partText(Ems, "用户安装电力容量值显示标签");
    // A non-empty label proves the reply was shown before the editor is compared with it.
    EXPECT_FALSE(read.isEmpty());
    EXPECT_EQ(editor->text(), read);

    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to mark the
    // editor as typed by the engineer; the reply at the next answer must then leave 25000 in
    // place.
    editor->setText(QStringLiteral("25000"));
    emit editor->textEdited(editor->text());
    answer("46EA6000");
    EXPECT_EQ(editor->text(), QStringLiteral("25000"));

    // The write frame keeps the read's register word but with B2 as its first byte instead of 02,
    // and carries the typed value rather than the one last read.
    click(Ems, "保存用户安装电力容量按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A21000,B2000016,46C35000"});
    // Saving clears the typed mark, so the same reply again overwrites the editor with the value
    // shown in the label.
    answer("46EA6000");
    EXPECT_EQ(editor->text(), read);
}

TEST_F(EmsWindowTest, RegistersWithTheirChecksAndTexts) {
    struct Case {
        const char* editor;
        const char* text;
        const char* button;
        QStringList frames;
    };
    // Read buttons send their register with an all-zero value word; a case with an empty frame
    // list must send nothing and raise an error.
    const Case cases[] = {
        {nullptr, "", "读取全局限制最大充电功率按钮", {"09A21000,02000000,00000000"}},
        {nullptr, "", "读取保留最小电网负载按钮", {"09A21000,02000008,00000000"}},
        {nullptr, "", "读_防逆流功率自动控制参考项目_按钮", {"09A21000,02000014,00000000"}},
        {nullptr,
         "",
         "读_根据用户容量自动调节充电功率参考项目_按钮",
         {"09A21000,02000015,00000000"}},
        {nullptr, "", "读取用户安装电力容量值按钮", {"09A21000,02000016,00000000"}},
        {nullptr, "", "读取全局调节最大放电功率按钮", {"09A21000,00000004,00000000"}},
        {nullptr, "", "读取并网或离网按钮", {"09A21000,00000008,00000000"}},
        {nullptr, "", "读取并网工作模式按钮", {"09A21000,00000009,00000000"}},
        {nullptr, "", "读取停机倒计时按钮", {"09A21000,0000000A,00000000"}},
        {"限制全局最大充电功率设置编辑框", "0.00005", "保存全局限制最大充电功率按钮", {}},
        {"用户安装电力容量值输入编辑框",
         "30000",
         "保存用户安装电力容量按钮",
         {"09A21000,B2000016,46EA6000"}},
        {"调节全局最大充电功率设置编辑框",
         "1500",
         "保存全局调节最大充电功率按钮",
         {"09A21000,B0000000,44BB8000"}},
        {nullptr, "", "保存并网或离网按钮", {}},
    };
    // A null editor means the case is a click alone, with nothing typed first.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        if (test.editor) type(Ems, test.editor, QString::fromUtf8(test.text));
        click(Ems, test.button);
        EXPECT_EQ(takeSent(), test.frames);
        // The error is expected exactly when no frame is expected, so a case that sends must stay
        // silent about errors.
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
    // Combo index 3 becomes the value byte 03 of the write frame for register 80000009.
    part<QComboBox>(Ems, "并网工作模式选择组合框")->setCurrentIndex(3);
    click(Ems, "保存并网工作模式按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A21000,80000009,03000000"});

    // A value the window has no name for, here 04, is shown as Not Set.
    receive("09A21010", "00000009", "04000000");
    EXPECT_EQ(partText(Ems, "并网工作模式显示标签"), QStringLiteral("Not Set"));
    receive("09A21010", "02000014", "01000000");
    EXPECT_EQ(partText(Ems, "_防逆流功率自动控制参考项目_显示标签"),
              QStringLiteral("1_Total_Power"));
    // A reply on the write register 80000009 echoes a save, so the label shows Done rather than a
    // mode name.
    receive("09A21010", "80000009", "03000000");
    EXPECT_EQ(partText(Ems, "并网工作模式显示标签"), QStringLiteral("Done"));
}

TEST_F(EmsWindowTest, GridModeIsShownInTheDisplayLanguage) {
    // Chinese is chosen before the frame arrives, so the label must come out in Chinese.
    control<QRadioButton>("简体中文单选框")->click();
    receive("09A21010", "00000008", "01000000");
    EXPECT_EQ(partText(Ems, "并网或离网显示标签"), QStringLiteral("并网"));
    control<QRadioButton>("英文单选框")->click();
    receive("09A21010", "00000008", "01000000");
    EXPECT_EQ(partText(Ems, "并网或离网显示标签"), QStringLiteral("ON_Grid"));
    receive("09A21010", "00000008", "00000000");
    EXPECT_EQ(partText(Ems, "并网或离网显示标签"), QStringLiteral("OFF_Grid"));
    // Value 07 is outside the known grid states and falls back to Not Set.
    receive("09A21010", "00000008", "07000000");
    EXPECT_EQ(partText(Ems, "并网或离网显示标签"), QStringLiteral("Not Set"));
}

TEST_F(EmsWindowTest, RunShotChecksTheTextBeforeSendingItsWholePart) {
    // Below 1 there is no tolerance: a whole part of 0 would send Stop.
    for (const char* refused : {"0", "256", "", "1e2", "abc", "0.5", "0.99999995", "0.9999999"}) {
        type(Ems, "控制启动时间设置编辑框", QString::fromUtf8(refused));
        click(Ems, "设定时间单次运行控制按钮");
        SCOPED_TRACE(refused);
        expectRefused();
    }
    struct Case {
        const char* text;
        const char* word2;
    };
    // Only the whole part is sent: 1.5 sends the same byte 01 as 1, and 255 sends FF.
    for (const Case& test :
         {Case{"1", "01000000"}, Case{"1.5", "01000000"}, Case{"255", "FF000000"}}) {
        type(Ems, "控制启动时间设置编辑框", QString::fromUtf8(test.text));
        click(Ems, "设定时间单次运行控制按钮");
        EXPECT_EQ(takeSent(), QStringList{QStringLiteral("09A21000,8000000A,") +
                                          QLatin1StringView(test.word2)});
        // A sent shot sets the countdown label to WaitText at once.
        EXPECT_EQ(partText(Ems, "停机倒计时显示标签"), WaitText);
    }
}

TEST_F(EmsWindowTest, RunHoldRenewsATenSecondRunUntilStop) {
    // Starting the hold sends nothing yet; the timer's period of 3000 ms sets when the first run
    // goes out.
    click(Ems, "持续运行控制按钮");
    EXPECT_TRUE(takeSent().isEmpty());  // the first run goes out after 3 s
    EXPECT_EQ(ems->holdTimer().period(), 3000);
    // Each listed control must be disabled while the hold runs.
    for (const char* locked :
         {"持续运行控制按钮", "设定时间单次运行控制按钮", "控制启动时间设置编辑框",
          "保存并网或离网按钮", "并网或离网选择组合框", "保存并网工作模式按钮",
          "并网工作模式选择组合框"})
        EXPECT_FALSE(part<QWidget>(Ems, locked)->isEnabled()) << locked;
    // Each emitted tick stands in for one timer period and sends one run frame with value 0A, the
    // ten seconds named by the test.
    emit ems->holdTimer().tick();
    emit ems->holdTimer().tick();
    EXPECT_EQ(takeSent(),
              (QStringList{"09A21000,8000000A,0A000000", "09A21000,8000000A,0A000000"}));
    // Stop sends the run register with value 00, stops the hold timer and enables the hold button
    // again.
    click(Ems, "停止工作控制按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A21000,8000000A,00000000"});
    EXPECT_FALSE(ems->holdTimer().isRunning());
    EXPECT_TRUE(part<QWidget>(Ems, "持续运行控制按钮")->isEnabled());

    // Closing the window ends the run renewal without a Stop.
    click(Ems, "持续运行控制按钮");
    closeWindow(Ems);
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(EmsWindowTest, StatusPagesLampsAndPcsCommands) {
    // A page-0 status frame on id 09A21011 carries the flags; the lamps take their colours only on
    // their next tick.
    receive("09A21011", "00C00000", "00000000");
    ems->faultLamp()->tick();
    ems->timeoutLamp()->tick();
    ems->activityLamp()->tick();
    const auto fill = [&](const char* lamp) {
        return colourOf(part<QWidget>(Ems, lamp), ColourRole::Fill);
    };
    EXPECT_EQ(fill("参数故障指示灯"), colour::Red);
    EXPECT_EQ(fill("BMS信息超时指示灯"), colour::Red);
    // The activity lamp is read through its background, the fault and timeout lamps through their
    // fill.
    EXPECT_EQ(colourOf(part<QWidget>(Ems, "EMS报文指示灯"), ColourRole::Background), colour::Green);
    receive("09A21011", "01000000", "41200000");  // other pages keep the flags
    EXPECT_EQ(partText(Ems, "放电剩余容量值标签"), QStringLiteral("DisChg=10.000"));
    // Two more ticks after a page with no flags leave the fault lamp red, so only page 0 changes
    // it.
    ems->faultLamp()->tick();
    ems->faultLamp()->tick();
    EXPECT_EQ(fill("参数故障指示灯"), colour::Red);
    receive("09A21011", "02000000", "3FC00000");
    EXPECT_EQ(partText(Ems, "充电剩余容量值标签"), QStringLiteral("Chg=1.500"));
    // A page-0 frame with other flag bits turns the fault lamp white after a tick.
    receive("09A21011", "00400000", "00000000");
    ems->faultLamp()->tick();
    ems->timeoutLamp()->tick();
    EXPECT_EQ(fill("参数故障指示灯"), colour::White);

    control<QRadioButton>("简体中文单选框")->click();
    receive("09A21012", "00000001", "3F000000");
    EXPECT_EQ(partText(Ems, "全局PCS控制状态显示标签"),
              QStringLiteral("离网，模式1，放电，系数0.500000"));
    // The tiny negative coefficient prints as -0.000000 at six decimals, keeping its sign.
    receive("09A21012", "80000001", "B356BF95");  // -0.00000005
    EXPECT_EQ(partText(Ems, "全局PCS控制状态显示标签"),
              QStringLiteral("并网，模式1，待机，系数-0.000000"));
    // Reply id 09A21041 fills the local PCS label, while 09A21012 fills the global one.
    receive("09A21041", "80000002", "C4BB8000");
    EXPECT_EQ(partText(Ems, "本机PCS控制状态显示标签"),
              QStringLiteral("并网，模式2，充电，功率-1500.000000W"));

    // Switching to English takes effect on the next frames received, which are the same ones sent
    // again.
    control<QRadioButton>("英文单选框")->click();
    receive("09A21012", "00000001", "3F000000");
    EXPECT_EQ(partText(Ems, "全局PCS控制状态显示标签"),
              QStringLiteral("Off grid, mode 1, discharging, coefficient 0.500000"));
    receive("09A21041", "80000002", "C4BB8000");
    EXPECT_EQ(partText(Ems, "本机PCS控制状态显示标签"),
              QStringLiteral("On grid, mode 2, charging, power -1500.000000W"));
}

// Opens the insulation window for every test and keeps the cast pointer for its lamp timer.
class InsulationWindowTest : public test::ModuleWindowTest {
protected:
    InsulationWindowTest() { insulation = qobject_cast<InsulationWindow*>(open(Insulation)); }
    // Returns an optional colour, so a lamp with no fill colour compares unequal to every colour
    // constant.
    std::optional<quint32> fill(const char* lamp) {
        return colourOf(part<QWidget>(Insulation, lamp), ColourRole::Fill);
    }
    InsulationWindow* insulation = nullptr;
};

TEST_F(InsulationWindowTest, SettingsWithPositiveRatingsAndThresholds) {
    struct Case {
        const char* editor;
        const char* text;
        const char* button;
        QStringList frames;
    };
    // The first read button sends on its own id 09A0FAFF with all-F words, unlike the register
    // reads on 09A0FB02; zero and negative ratings must be refused.
    const Case cases[] = {
        {nullptr, "", "读取按钮", {"09A0FAFF,FFFFFFFF,FFFFFFFF"}},
        {nullptr, "", "读取固件版本值按钮", {"09A0FB02,01000000,00000000"}},
        {nullptr, "", "读取霍尔互感器规格按钮", {"09A0FB02,02000000,00000000"}},
        {nullptr, "", "读取漏电保护值按钮", {"09A0FB02,02000008,00000000"}},
        {"霍尔互感器规格设置编辑框",
         "50",
         "保存霍尔互感器规格按钮",
         {"09A0FB02,B2000000,41200000"}},
        {"霍尔互感器规格设置编辑框", "0", "保存霍尔互感器规格按钮", {}},
        {"漏电预警值设置编辑框", "30", "保存漏电预警值按钮", {"09A0FB02,B2000004,41F00000"}},
        {"漏电预警值设置编辑框", "0", "保存漏电预警值按钮", {}},
        {"漏电保护值设置编辑框", "-5", "保存漏电保护值按钮", {}},
        {nullptr, "", "保存漏电保护值按钮1", {}},  // the insulation-resistance page sends nothing
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        if (test.editor) type(Insulation, test.editor, QString::fromUtf8(test.text));
        click(Insulation, test.button);
        EXPECT_EQ(takeSent(), test.frames);
        // The last button sends nothing and still raises no error, so it is left out of the error
        // expectation.
        EXPECT_EQ(takeError(),
                  test.frames.isEmpty() && std::string(test.button) != "保存漏电保护值按钮1");
    }
    // Reply id 09A1FB03 fills the display labels; the value is shown with one decimal, as 50.0.
    receive("09A1FB03", "02000000", "41200000");
    EXPECT_EQ(partText(Insulation, "霍尔互感器规格数值显示标签"), QStringLiteral("50.0"));
    // A reply on write register B2000008 echoes a save and shows Done.
    receive("09A1FB03", "B2000008", "00000000");
    EXPECT_EQ(partText(Insulation, "漏电保护值数值标签"), QStringLiteral("Done"));
}

TEST_F(InsulationWindowTest, ReadingsAndLeakageLamps) {
    control<QRadioButton>("简体中文单选框")->click();
    // Lamps are stepped by a 250 ms timer, driven here by emitting tick.
    EXPECT_EQ(insulation->lampTimer().period(), 250);
    receive("09A0FB00", "81000000", "414570A4");  // both flags, 12.34 mA
    EXPECT_EQ(partText(Insulation, "传感器类型值显示标签"), QStringLiteral("剩余电流型00"));
    // 12.34 mA is shown with one decimal as 12.3mA.
    EXPECT_EQ(partText(Insulation, "测量值显示标签"), QStringLiteral("12.3mA"));
    emit insulation->lampTimer().tick();  // phase 0: only the data indicator
    EXPECT_EQ(colourOf(part<QWidget>(Insulation, "收到模块数据指示标签"), ColourRole::Background),
              colour::Green);
    EXPECT_EQ(fill("严重漏电指示灯"), colour::Black);
    // The second tick shows both leakage lamps red from the flags in the last report.
    emit insulation->lampTimer().tick();
    EXPECT_EQ(fill("严重漏电指示灯"), colour::Red);
    EXPECT_EQ(fill("一般漏电指示灯"), colour::Red);
    emit insulation->lampTimer().tick();
    emit insulation->lampTimer().tick();  // no new report: white again
    EXPECT_EQ(fill("严重漏电指示灯"), colour::White);
    EXPECT_EQ(colourOf(part<QWidget>(Insulation, "收到模块数据指示标签"), ColourRole::Background),
              colour::White);

    // Sensor type 01 shows its reading in Ohm.
    receive("09A0FB00", "01010000", "447A0000");
    EXPECT_EQ(partText(Insulation, "传感器类型值显示标签"), QStringLiteral("绝缘电阻型01"));
    EXPECT_EQ(partText(Insulation, "测量值显示标签"), QStringLiteral("1000.0Ohm"));
    // Undefined sensor type 02 hides the number and shows the unknown text.
    receive("09A0FB00", "00020000", "447A0000");
    EXPECT_EQ(partText(Insulation, "传感器类型值显示标签"), QStringLiteral("未定义02"));
    EXPECT_EQ(partText(Insulation, "测量值显示标签"), QStringLiteral("未知"));
    emit insulation->lampTimer().tick();
    emit insulation->lampTimer().tick();  // the lamps move every second tick
    EXPECT_EQ(fill("一般漏电指示灯"), colour::Red);
    EXPECT_EQ(fill("严重漏电指示灯"), colour::White);

    control<QRadioButton>("英文单选框")->click();
    // In English the same value reads 12.3 in the unit of each sensor type, and the undefined type
    // still shows unknown.
    for (const auto& [word1, type, value] :
         {std::tuple{"81000000", "Residual current 00", "12.3mA"},
          std::tuple{"01010000", "Insulation resistance 01", "12.3Ohm"},
          std::tuple{"00020000", "Undefined 02", "unknown"}}) {
        receive("09A0FB00", word1, "414570A4");
        EXPECT_EQ(partText(Insulation, "传感器类型值显示标签"), QString::fromUtf8(type));
        EXPECT_EQ(partText(Insulation, "测量值显示标签"), QString::fromUtf8(value));
    }
}

}  // namespace
}  // namespace bms
