// The heating and cooling module window: its item protocol on the two channels, the checks of
// its inputs, the replies of the selected channel only, and its captions in both languages.

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "modules/module_window_fixture.h"

namespace bms {
namespace {

// Every request and reply in this file goes through this one window id, so the fixture helpers all
// address the same module window.
constexpr WindowId Thermal = WindowId::ThermalModule;

class ThermalModuleWindowTest : public test::ModuleWindowTest {
protected:
    // The fixture opens the window for each test, so every test begins with the window open, on
    // the stored-values channel and with every value label at "*".
    ThermalModuleWindowTest() { open(Thermal); }
    QString shown(const char* label) { return partText(Thermal, label); }
};

TEST_F(ThermalModuleWindowTest, ItemRequestsAndTheirChecks) {
    struct Case {
        const char* input;
        const char* text;
        const char* button;
        QStringList frames;
    };
    // Each case optionally types text into an editor, then presses a button and expects exactly
    // these frames. An empty list means the input check refused the press. As the cases show, the
    // value travels as a signed byte at the end of the frame: -20 gives EC, -100 gives 9C and 120
    // gives 78. Accepted ranges are -100 to 120 for the cooling-on temperature and up to 20 for
    // the temporary excess. Fractions such as 1.5 are refused.
    const Case cases[] = {
        {nullptr, "", "读_制冷使能_按钮", {"09A0FE10,0005FFFF,FFFFFFFF"}},
        {nullptr, "", "读_临时调节最大超量_按钮", {"09A0FE10,0007FFFF,FFFFFFFF"}},
        {"制冷关闭温度_设定编辑框",
         "-20",
         "保存_制冷关闭温度_按钮",
         {"09A0FE10,010100EC,FFFFFFFF"}},
        {"制冷开启温度_设定编辑框",
         "-100",
         "保存_制冷开启温度_按钮",
         {"09A0FE10,0100009C,FFFFFFFF"}},
        {"制冷开启温度_设定编辑框",
         "120",
         "保存_制冷开启温度_按钮",
         {"09A0FE10,01000078,FFFFFFFF"}},
        {"制冷开启温度_设定编辑框", "-101", "保存_制冷开启温度_按钮", {}},
        {"制冷开启温度_设定编辑框", "121", "保存_制冷开启温度_按钮", {}},
        {"制冷开启温度_设定编辑框", "1.5", "保存_制冷开启温度_按钮", {}},
        {"允许温控工作的最大电池包温差_设定编辑框",
         "31",
         "保存_允许温控工作的最大电池包温差_按钮",
         {}},
        {"临时调节最大超量_设定编辑框",
         "20",
         "保存_临时调节最大超量_按钮",
         {"09A0FE10,01070014,FFFFFFFF"}},
        {"临时调节最大超量_设定编辑框", "21", "保存_临时调节最大超量_按钮", {}},
        {nullptr, "", "保存_加热使能_按钮", {}},  // no item chosen
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        if (test.input) type(Thermal, test.input, QString::fromUtf8(test.text));
        click(Thermal, test.button);
        EXPECT_EQ(takeSent(), test.frames);
        // A refused press must raise the error notice, and a sent one must leave it clear, so the
        // frame list and the error flag are checked together.
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
    // Index 1 of the heating-enable box is sent as value 01, which shows that the combo index
    // itself is the value written.
    part<QComboBox>(Thermal, "加热使能_选择组合框")->setCurrentIndex(1);
    click(Thermal, "保存_加热使能_按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A0FE10,01060001,FFFFFFFF"});
}

TEST_F(ThermalModuleWindowTest, RepliesOfTheSelectedChannelOnly) {
    // The third byte of the first word is the answer status. With AA the value is taken; with
    // anything else, here 9C, the label shows "Error" and the error notice is raised.
    receive("09A1FE11", "00009C9C", "FFFFFFFF");  // refused
    EXPECT_EQ(shown("制冷开启温度_显示标签"), QStringLiteral("Error"));
    EXPECT_TRUE(takeError());
    receive("09A1FE11", "0000AA9C", "FFFFFFFF");
    EXPECT_EQ(shown("制冷开启温度_显示标签"), QStringLiteral("-100"));
    // A value of 2 on an enable item shows as "Not_Set" rather than as a number.
    receive("09A1FE11", "0005AA02", "FFFFFFFF");
    EXPECT_EQ(shown("制冷使能_显示标签"), QStringLiteral("Not_Set"));
    // A leading 01 marks the answer to a save, which shows "Done" instead of the value.
    receive("09A1FE11", "0106AA01", "FFFFFFFF");
    EXPECT_EQ(shown("加热使能_显示标签"), QStringLiteral("Done"));
    receive("09A1FE11", "0008AA01", "FFFFFFFF");  // no item 08: nothing
    // The temporary channel's answer does not land in the stored values.
    receive("09A1FE13", "0001AA05", "FFFFFFFF");
    EXPECT_EQ(shown("制冷关闭温度_显示标签"), QStringLiteral("*"));

    // Choosing the temporary channel resets every value label to "*". It also disables both
    // buttons of the maximum-excess item, which only the stored channel offers.
    part<QRadioButton>(Thermal, "临时调节参数_单选框")->click();
    EXPECT_EQ(shown("制冷开启温度_显示标签"), QStringLiteral("*"));
    EXPECT_FALSE(part<QWidget>(Thermal, "读_临时调节最大超量_按钮")->isEnabled());
    EXPECT_FALSE(part<QWidget>(Thermal, "保存_临时调节最大超量_按钮")->isEnabled());
    // While the temporary channel is selected, reads go out on FE12 instead of FE10.
    click(Thermal, "读_制冷关闭温度_按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A0FE12,0001FFFF,FFFFFFFF"});
    // A stored-channel answer (FE11) is now ignored: the label keeps the wait text until the
    // temporary answer on FE13 arrives.
    receive("09A1FE11", "0001AA1E", "FFFFFFFF");
    EXPECT_EQ(shown("制冷关闭温度_显示标签"), WaitText);
    receive("09A1FE13", "0001AA05", "FFFFFFFF");
    EXPECT_EQ(shown("制冷关闭温度_显示标签"), QStringLiteral("5"));

    // Going back to the stored channel enables the excess item again and once more clears the
    // labels to "*".
    part<QRadioButton>(Thermal, "设定参数_单选框")->click();
    EXPECT_TRUE(part<QWidget>(Thermal, "保存_临时调节最大超量_按钮")->isEnabled());
    EXPECT_EQ(shown("制冷关闭温度_显示标签"), QStringLiteral("*"));
}

TEST_F(ThermalModuleWindowTest, CaptionsFollowTheDisplayLanguageAndTheRunningPageButton) {
    // The language is chosen on the main window, and open module windows follow it at once,
    // including the window title.
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(shown("制冷使能_标记标签"), QStringLiteral("Enable Cooling"));
    EXPECT_EQ(shown("读_加热关闭温度_按钮"), QStringLiteral("Read"));
    EXPECT_EQ(window.windows().find(Thermal)->windowTitle(),
              QStringLiteral("Cooling and Heating control module Settings"));
    closeWindow(Thermal);
    // A window opened after the switch takes the current language from the start.
    open(Thermal);  // opened in English
    EXPECT_EQ(shown("保存_临时调节最大超量_按钮"), QStringLiteral("Save"));
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(shown("临时调节参数_单选框"), QStringLiteral("临时调节参数（重启失效）"));
    EXPECT_EQ(shown("保存_临时调节最大超量_按钮"), QStringLiteral("保存"));

    // Move both tab widgets away from index 0 first, so the button press below has something to
    // undo.
    control<QTabWidget>("总选择夹")->setCurrentIndex(2);
    control<QTabWidget>("运行信息选择夹")->setCurrentIndex(1);
    // This button brings both the top-level tabs and the running-information tabs back to their
    // first page.
    click(Thermal, "切换至运行信息界面_按钮");
    EXPECT_EQ(control<QTabWidget>("总选择夹")->currentIndex(), 0);
    EXPECT_EQ(control<QTabWidget>("运行信息选择夹")->currentIndex(), 0);
}

}  // namespace
}  // namespace bms
