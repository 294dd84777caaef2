// The switch control window through the real send and receive paths: commands of the rows and
// of a chosen output, their checks and message box, the stored settings, the acknowledgements,
// and the captions of page "基本控制".

#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>

#include "core/codecs.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

constexpr WindowId Switch = WindowId::SwitchControl;
constexpr const char* kChosen = "指定编号输入编辑框";
constexpr const char* kChosenTime = "指定编号开关设定时间编辑框";
constexpr const char* kChosenFeedback = "指定编号开关反馈信息标签";

class SwitchControlWindowTest : public test::ModuleWindowTest {
protected:
    // The language is chosen before the window opens, so the message-box checks in the bad-input
    // test see the Chinese texts until that test switches to English.
    SwitchControlWindowTest() {
        control<QRadioButton>("简体中文单选框")->click();  // messages are checked in Chinese
        open(Switch);
    }
    QString shown(const char* name) { return partText(Switch, name); }
    void press(const char* button) { click(Switch, button); }
    // Finds the error box by its object name under the switch window. Clearing the name of a found
    // box means a later call finds only a box raised after it, so each case's null check sees
    // nothing left from the case before.
    QMessageBox* takeMessageBox() {
        auto* box = window.windows().find(Switch)->findChild<QMessageBox*>(
            QStringLiteral("开关输入错误提示框"));
        if (box) box->setObjectName(QString());  // taken: the next one is a new box
        return box;
    }
};

TEST_F(SwitchControlWindowTest, CommandsCarryTheOutputAddressAndTheOnTime) {
    struct Case {
        const char* chosen;  // page 2 number box
        const char* time;    // the time box of the row or of page 2
        const char* button;
        const char* timeBox;
        const char* feedback;
        // The one frame expected on the bus, as three hex words joined by commas.
        const char* frame;
    };
    // Worked examples: output 3 is addressed as B0000030, its number moved up one hex digit;
    // output 255 gives B0000FF0 and 12 gives B00000C0. One second becomes 1000 ms, 0x3E8, and two
    // seconds 0x7D0. Continuous on sends FFFFFFFF and off sends zero. "-0" counts as output 0. The
    // longest time is 4294967 × 1000 = 4294967000 = 0xFFFFFED8.
    const Case cases[] = {
        {"", "", "开关0持续开_按钮", nullptr, "开关0反馈信息标签", "09A20010,B0000000,FFFFFFFF"},
        {"", "", "开关7关闭_按钮", nullptr, "开关7反馈信息标签", "09A20010,B0000070,00000000"},
        {"", "1", "开关3按时间开_按钮", "开关3设定时间编辑框", "开关3反馈信息标签",
         "09A20010,B0000030,000003E8"},
        // The longest time: 4294967000 ms, formed without overflow.
        {"", "4294967", "开关5按时间开_按钮", "开关5设定时间编辑框", "开关5反馈信息标签",
         "09A20010,B0000050,FFFFFED8"},
        {"255", "", "指定编号开关持续开_按钮", nullptr, kChosenFeedback,
         "09A20010,B0000FF0,FFFFFFFF"},
        {"-0", "", "指定编号开关关闭_按钮", nullptr, kChosenFeedback, "09A20010,B0000000,00000000"},
        {"12", "2", "指定编号开关按时间开_按钮", kChosenTime, kChosenFeedback,
         "09A20010,B00000C0,000007D0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        // The number box is typed in every case, left empty for the row buttons, so a number from
        // the case before does not carry over.
        type(Switch, kChosen, QString::fromUtf8(test.chosen));
        // Only the timed commands type a time; on and off carry none.
        if (test.timeBox) type(Switch, test.timeBox, QString::fromUtf8(test.time));
        press(test.button);
        EXPECT_EQ(takeSent(), QStringList{QString::fromLatin1(test.frame)});
        // A command that was sent leaves its feedback label waiting for the acknowledgement.
        EXPECT_EQ(shown(test.feedback), WaitText);
        EXPECT_EQ(takeMessageBox(), nullptr);
        EXPECT_FALSE(takeError());
    }
}

TEST_F(SwitchControlWindowTest, BadNumbersOrTimesShowTheMessageBoxAndSendNothing) {
    struct Case {
        const char* chosen;
        const char* time;
        const char* button;
        const char* timeBox;
        const char* feedback;
    };
    // 4294968 seconds is 4294968000 ms, past 2^32 − 1. Zero, negative, fractional and empty times
    // are refused. For the chosen output, numbers above 255, negative numbers, an empty box and
    // exponent form are refused. A good number with a bad time, or a good time with a bad number,
    // is still refused.
    const Case cases[] = {
        {"", "4294968", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        {"", "0", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        {"", "-5", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        {"", "1.5", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        {"", "", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        // Overflowing texts never wrap into the range.
        {"", "4294967297", "开关1按时间开_按钮", "开关1设定时间编辑框", "开关1反馈信息标签"},
        {"", "18446744073709551617", "开关1按时间开_按钮", "开关1设定时间编辑框",
         "开关1反馈信息标签"},
        {"256", "", "指定编号开关持续开_按钮", nullptr, kChosenFeedback},
        {"-1", "", "指定编号开关关闭_按钮", nullptr, kChosenFeedback},
        {"4294967296", "", "指定编号开关持续开_按钮", nullptr, kChosenFeedback},
        {"", "", "指定编号开关持续开_按钮", nullptr, kChosenFeedback},
        {"1e2", "", "指定编号开关持续开_按钮", nullptr, kChosenFeedback},
        {"5", "0", "指定编号开关按时间开_按钮", kChosenTime, kChosenFeedback},
        {"256", "5", "指定编号开关按时间开_按钮", kChosenTime, kChosenFeedback},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.chosen) + " / " + test.time);
        type(Switch, kChosen, QString::fromUtf8(test.chosen));
        if (test.timeBox) type(Switch, test.timeBox, QString::fromUtf8(test.time));
        press(test.button);
        EXPECT_TRUE(takeSent().isEmpty());
        // A refused command sets its feedback label back to "*".
        EXPECT_EQ(shown(test.feedback), QStringLiteral("*"));
        EXPECT_FALSE(takeError());
        QMessageBox* box = takeMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("请检查输入的数值！"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("错误"));
    }

    // In English the box texts change. Row 2's time box was never typed, so its empty time raises
    // the box again.
    control<QRadioButton>("英文单选框")->click();
    press("开关2按时间开_按钮");
    QMessageBox* box = takeMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Please check the entered values"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
}

TEST_F(SwitchControlWindowTest, StoredSettingsAndVersionAreRegisters) {
    struct Case {
        const char* editText;  // null for a read
        const char* button;
        const char* frame;
    };
    // Saving 18 puts 0x12 in the top byte of the value word, giving 12000000, and 255 gives
    // FF000000. Reads send a zero value.
    const Case cases[] = {
        {nullptr, "读取软件版本按钮", "09A20010,01000000,00000000"},
        {nullptr, "读取开关编号按钮", "09A20010,02000000,00000000"},
        {nullptr, "读模拟量或PWM初始值按钮", "09A20010,02000001,00000000"},
        {"18", "保存开关编号按钮", "09A20010,82000000,12000000"},
        {"255", "保存模拟量或PWM初始值按钮", "09A20010,82000001,FF000000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        if (test.editText) {
            // Both edit boxes get the same text, so either save button finds its value.
            type(Switch, "开关编号设置输入编辑框", QString::fromUtf8(test.editText));
            type(Switch, "模拟量或PWM初始值输入编辑框", QString::fromUtf8(test.editText));
        }
        press(test.button);
        EXPECT_EQ(takeSent(), QStringList{QString::fromLatin1(test.frame)});
    }

    // A bad value raises the error notice instead of a message box.
    for (const char* bad : {"256", "-1", "4294967296", "abc"}) {
        SCOPED_TRACE(bad);
        type(Switch, "开关编号设置输入编辑框", QString::fromUtf8(bad));
        press("保存开关编号按钮");
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_TRUE(takeError());
        EXPECT_EQ(takeMessageBox(), nullptr);
    }

    // An all-ones reply to the save register shows "Done". The switch-number read shows only the
    // top byte, 0x12 = 18, and the analog or PWM value likewise shows 0xC8 = 200. The version
    // shows the whole word, 0x12C = 300.
    receive("09A20011", "82000000", "FFFFFFFF");
    EXPECT_EQ(shown("开关编号设置状态回应显示标签"), QStringLiteral("Done"));
    receive("09A20011", "02000000", "12345678");
    EXPECT_EQ(shown("开关编号设置状态回应显示标签"), QStringLiteral("18"));
    receive("09A20011", "02000001", "C8000000");
    EXPECT_EQ(shown("模拟量或PWM初始值显示标签"), QStringLiteral("200"));
    receive("09A20011", "01000000", "0000012C");
    EXPECT_EQ(shown("软件版本值显示标签"), QStringLiteral("300"));
    receive("09A20011", "02000005", "01000000");  // no such register
    receive("09A20011", "03000000", "01000000");  // no such block
    // The unknown register and the unknown block leave the label as the last read set it.
    EXPECT_EQ(shown("开关编号设置状态回应显示标签"), QStringLiteral("18"));
}

TEST_F(SwitchControlWindowTest, AcknowledgementsReachTheRowAndTheChosenOutput) {
    // Output 2 is both a row and the chosen output, so one acknowledgement at B0000020 completes
    // both feedback labels. Row 1, which sent nothing, stays "*".
    type(Switch, kChosen, QStringLiteral("2"));
    receive("09A20011", "B0000020", "00000000");
    EXPECT_EQ(shown("开关2反馈信息标签"), QStringLiteral("Done"));
    EXPECT_EQ(shown(kChosenFeedback), QStringLiteral("Done"));
    EXPECT_EQ(shown("开关1反馈信息标签"), QStringLiteral("*"));

    // The operation's high digit is not looked at; outputs above 7 reach page 2 only.
    type(Switch, kChosen, QStringLiteral("200"));
    // The label is set back to waiting so that a "Done" proves the next reply set it.
    part<QLabel>(Switch, kChosenFeedback)->setText(WaitText);
    // 200 = 0xC8, addressed as C80, here with operation digit 0 instead of B.
    receive("09A20011", "00000C80", "00000000");
    EXPECT_EQ(shown(kChosenFeedback), QStringLiteral("Done"));
    receive("09A20011", "30000030", "00000000");
    EXPECT_EQ(shown("开关3反馈信息标签"), QStringLiteral("Done"));

    // An empty box counts as output 0; a number that overflows names no output.
    type(Switch, kChosen, QString());
    part<QLabel>(Switch, kChosenFeedback)->setText(WaitText);
    receive("09A20011", "B0000000", "FFFFFFFF");
    EXPECT_EQ(shown(kChosenFeedback), QStringLiteral("Done"));
    // Wrapped to 32 bits, 4294967298 would be 2, the output whose address is then received. The
    // label staying on waiting shows the overflow is not wrapped.
    type(Switch, kChosen, QStringLiteral("4294967298"));
    part<QLabel>(Switch, kChosenFeedback)->setText(WaitText);
    receive("09A20011", "B0000020", "FFFFFFFF");
    EXPECT_EQ(shown(kChosenFeedback), WaitText);

    // Another block, or an address between outputs, changes no feedback.
    part<QLabel>(Switch, "开关4反馈信息标签")->setText(WaitText);
    // B2 differs from B0 in the block digit, and an address ending in 1 falls between outputs 4
    // and 5.
    receive("09A20011", "B2000040", "00000000");
    receive("09A20011", "B0000041", "00000000");
    EXPECT_EQ(shown("开关4反馈信息标签"), WaitText);
}

TEST_F(SwitchControlWindowTest, CaptionsOfEveryPageFollowTheLanguage) {
    // The window is closed before the language changes, so it opens anew with the English
    // captions.
    closeWindow(Switch);
    control<QRadioButton>("英文单选框")->click();
    QWidget* switches = open(Switch);
    EXPECT_EQ(switches->windowTitle(), QStringLiteral("Switch control"));
    // Each of the eight rows carries its own number in its caption.
    for (int row = 0; row < 8; ++row) {
        const QByteArray n = QByteArray::number(row);
        EXPECT_EQ(shown(("开关" + n + "标记标签").constData()),
                  QStringLiteral("SW") + QString::number(row));
        EXPECT_EQ(shown(("开关" + n + "时间单位标签").constData()), QStringLiteral("Seconds"));
        EXPECT_EQ(shown(("开关" + n + "按时间开_按钮").constData()), QStringLiteral("ON of time"));
        EXPECT_EQ(shown(("开关" + n + "持续开_按钮").constData()), QStringLiteral("ON"));
        EXPECT_EQ(shown(("开关" + n + "关闭_按钮").constData()), QStringLiteral("OFF"));
    }
    EXPECT_EQ(shown("输入指定编号标记标签"), QStringLiteral("Switch number"));
    EXPECT_EQ(shown("指定编号开关持续开_按钮"), QStringLiteral("ON"));
    EXPECT_EQ(shown("读取开关编号按钮"), QStringLiteral("Read"));
    EXPECT_EQ(part<QTabWidget>(Switch, "选择夹1")->tabText(0), QStringLiteral("Basic control"));

    // Switching back while the window is open retitles it in place.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(switches->windowTitle(), QStringLiteral("开关量控制"));
    EXPECT_EQ(shown("开关7标记标签"), QStringLiteral("开关7"));
    EXPECT_EQ(shown("开关0按时间开_按钮"), QStringLiteral("按时间开"));
    EXPECT_EQ(shown("指定编号开关持续开_按钮"), QStringLiteral("开"));
    EXPECT_EQ(shown("读取开关编号按钮"), QStringLiteral("读取"));
    EXPECT_EQ(part<QTabWidget>(Switch, "选择夹1")->tabText(0), QStringLiteral("基本控制"));
}

}  // namespace
}  // namespace bms
