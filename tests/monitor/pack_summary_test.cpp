// The pack summary: frames from the BMC through the real receive path into the running pages,
// the read buttons, the running lamp and what the connect button clears.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <iterator>
#include <optional>
#include <vector>

#include "controls/colours.h"
#include "core/frame_router.h"
#include "monitor/pack_summary.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Fixture helpers on MainWindowTest. receive writes one received line into the gateway's
// dispatchLine, so each frame is routed and decoded before any label is read. For id "09A10003"
// with words "C4BB8000" and "43C80000" the line is "T,00000001,7,09A10003,C4BB8000,43C80000,\r\n".
class PackSummaryTest : public MainWindowTest {
protected:
    void receive(const char* id, const char* word1, const char* word2) {
        const QByteArray line =
            QByteArray("T,00000001,7,") + id + ',' + word1 + ',' + word2 + ",\r\n";
        window.gateway().dispatchLine(line);
    }
    // Checking one radio button picks the display language for captions built afterwards; false
    // picks English.
    void chooseChinese(bool chinese) {
        control<QRadioButton>(chinese ? "简体中文单选框" : "英文单选框")->setChecked(true);
    }
    // Returns nullopt when the widget has no background colour of its own, which is how a label
    // that does not blink is told apart from one that does.
    std::optional<quint32> background(const char* name) {
        return colourOf(control<QWidget>(name), ColourRole::Background);
    }
    int chargeBar() { return control<QProgressBar>("电量进度条")->value(); }
};

// Before any frame each listed value label reads "*", the start value later tests compare against,
// and the bar sits at 0 of a maximum of 100.
TEST_F(PackSummaryTest, ValueLabelsStartAsStars) {
    for (const char* name : {"电流标签", "充放电预计时间标签", "BMC主机版本显示",
                             "参数标定界面实时电流值标签", "直流充电界面电池组当前功率显示值标签",
                             "监视界面的安装BIC数量显示标签", "分压继电器指示灯"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text(name), QStringLiteral("*"));
    }
    EXPECT_EQ(chargeBar(), 0);
    EXPECT_EQ(control<QProgressBar>("电量进度条")->maximum(), 100);
}

// Word 1 of frame 09A10003 is the current and word 2 the voltage; power is their product. Captions
// change unit at exactly 1000: 640 W stays "640.000W", 2.5 A x 400 V = 1000 W becomes "1.000kW",
// 2500 A becomes "2.500kA" and 1e6 A x 2000 V becomes "2.000GW". The running page shows three
// decimals for current and power and one for voltage. The parameter page shows five decimals with
// no unit prefix.
TEST_F(PackSummaryTest, PackCurrentVoltageAndPowerFollowTheirUnitRules) {
    struct Case {
        const char* current;  // word 1, float A
        const char* voltage;  // word 2, float V
        const char* currentText;
        const char* powerText;
        const char* voltageText;
        const char* liveCurrent;
        const char* liveVoltage;
    };
    const Case cases[] = {
        // -1500 A x 400 V
        {"C4BB8000", "43C80000", "-1.500kA", "-600.000kW", "400.0V", "-1500.00000A", "400.00000V"},
        // 12.5 A x 51.2 V: below 1000 A and below 1 kW
        {"41480000", "424CCCCD", "12.500A", "640.000W", "51.2V", "12.50000A", "51.20000V"},
        // 2.5 A x 400 V: exactly 1 kW
        {"40200000", "43C80000", "2.500A", "1.000kW", "400.0V", "2.50000A", "400.00000V"},
        // 2500 A x 800 V
        {"451C4000", "44480000", "2.500kA", "2.000MW", "800.0V", "2500.00000A", "800.00000V"},
        // 1e6 A x 2000 V
        {"49742400", "44FA0000", "1000.000kA", "2.000GW", "2000.0V", "1000000.00000A",
         "2000.00000V"},
        {"00000000", "00000000", "0.000A", "0.000W", "0.0V", "0.00000A", "0.00000V"},
        // A word that is not a number is shown as such.
        {"FFFFFFFF", "43C80000", "NaNA", "NaNW", "400.0V", "NaNA", "400.00000V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentText);
        receive("09A10003", c.current, c.voltage);
        EXPECT_EQ(text("电流标签"), QString::fromUtf8(c.currentText));
        EXPECT_EQ(text("功率标签"), QString::fromUtf8(c.powerText));
        EXPECT_EQ(text("总电压标签"), QString::fromUtf8(c.voltageText));
        EXPECT_EQ(text("参数标定界面实时电流值标签"), QString::fromUtf8(c.liveCurrent));
        EXPECT_EQ(text("参数标定界面实时总电压值标签"), QString::fromUtf8(c.liveVoltage));
        // The DC-charging page shows the same captions as the running page.
        EXPECT_EQ(text("直流充电界面BMS当前电流显示值标签"), text("电流标签"));
        EXPECT_EQ(text("直流充电界面BMS当前电压显示值标签"), text("总电压标签"));
        EXPECT_EQ(text("直流充电界面电池组当前功率显示值标签"), text("功率标签"));
    }
}

TEST_F(PackSummaryTest, LiveValuesOnTheParameterPagesBlinkOncePerFrame) {
    const char* const blinking[] = {"参数标定界面实时总电压值标签", "参数标定界面实时电流值标签",
                                    "直流充电界面BMS当前电压显示值标签",
                                    "直流充电界面BMS当前电流显示值标签",
                                    "直流充电界面电池组当前功率显示值标签"};
    // Backgrounds alternate with each frame, starting from LightGrey: frame 0 is LightGrey, frame
    // 1 White, frame 2 LightGrey again. This is how a value that stays the same still shows that a
    // frame arrived.
    const quint32 expected[] = {colour::LightGrey, colour::White, colour::LightGrey};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        receive("09A10003", "41480000", "424CCCCD");
        for (const char* name : blinking) EXPECT_EQ(background(name), expected[frame]) << name;
    }
    // The running page's current label never gets a background, so colourOf gives nullopt rather
    // than a colour.
    EXPECT_EQ(background("电流标签"), std::nullopt);  // the running page does not blink
}

// In word 1 of frame 09A10004, bit 15 of bytes 0-1 switches the contactor lamp and the low ten
// bits give the charge in tenths of a percent. 0x3E8 = 1000 shows "100.0%". 0x3FF = 1023 shows
// "102.3%" while the bar is held at 100. 7C64 keeps only 0x64 = 100, which shows "10.0%".
TEST_F(PackSummaryTest, ContactorAndStateOfChargeShareTheFirstTwoBytes) {
    struct Case {
        const char* bits;  // bytes 0-1
        const char* contactor;
        quint32 contactorBackground;
        quint32 contactorText;
        const char* charge;
        int bar;
    };
    const Case cases[] = {
        {"83E8", "ON", colour::Green, colour::Black, "100.0%", 100},
        {"0005", "OFF", colour::Black, colour::White, "0.5%", 0},
        {"03FF", "OFF", colour::Black, colour::White, "102.3%", 100},  // bar stays in range
        {"7C64", "OFF", colour::Black, colour::White, "10.0%", 10},    // bits 10-14 ignored
        {"8000", "ON", colour::Green, colour::Black, "0.0%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Bytes 2-3 ("0CE4") and word 2 stay fixed, so only the contactor and charge bits vary
        // between cases.
        receive("09A10004", QByteArray(c.bits).append("0CE4").constData(), "0CB219F6");
        EXPECT_EQ(text("分压继电器指示灯"), QString::fromUtf8(c.contactor));
        EXPECT_EQ(background("分压继电器指示灯"), c.contactorBackground);
        EXPECT_EQ(colourOf(control<QWidget>("分压继电器指示灯"), ColourRole::Text),
                  c.contactorText);
        EXPECT_EQ(text("电量标签"), QString::fromUtf8(c.charge));
        EXPECT_EQ(chargeBar(), c.bar);
    }
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    // Number of Paint events seen since the filter was installed.
    int paints = 0;
    // Returns false so the paint still reaches the bar; the counter only watches.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// QProgressBar paints itself inside setValue: a burst of charge frames must not paint the bar
// once a frame, but with the window's next update, showing the last value.
TEST_F(PackSummaryTest, AChargeBurstPaintsTheBarWithTheNextUpdateOnly) {
    // The window must be shown and exposed, and the running page made current, or the bar would
    // not paint at all and the zero count below would prove nothing.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QTabWidget>("总选择夹")->setCurrentIndex(0);
    auto* bar = control<QProgressBar>("电量进度条");
    // Lets the paints from showing the window finish before the counter is installed, so only
    // paints that follow the frames are counted.
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    PaintCounter counter;
    bar->installEventFilter(&counter);
    // Four frames raise the charge from 0x64 to 0x190 (100 to 400 tenths), that is 10% to 40%,
    // without going back to the event loop.
    for (const char* bits : {"00640CE4", "00C80CE4", "012C0CE4", "01900CE4"})
        receive("09A10004", bits, "0CB219F6");
    // No paint during the burst: the bar's value is already 40, but drawing waits for the event
    // loop.
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(chargeBar(), 40);
    // The event loop runs the pending update, which paints at least once and shows the last value,
    // "40%".
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(bar->text(), QStringLiteral("40%"));
}

// The supply voltage is byte 7, the last byte of word 2. Bytes below 0x0F show "<8V". 0x0F (15)
// shows 8.0V, 0x37 (55) 12.0V and 0xEB (235) 30.0V, one step being 0.1 V in between. 0xEC and
// above show ">30V".
TEST_F(PackSummaryTest, SupplyVoltageIsShownBetweenEightAndThirtyVolts) {
    struct Case {
        const char* byte;
        const char* text;
    };
    const Case cases[] = {{"00", "<8V"},   {"0E", "<8V"},  {"0F", "8.0V"}, {"37", "12.0V"},
                          {"EB", "30.0V"}, {"EC", ">30V"}, {"FA", ">30V"}, {"FF", ">30V"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        // Word 2 "00C000xx" keeps bytes 5-6 at C000, so only the supply byte changes from case to
        // case.
        receive("09A10005", "00000000", QByteArray("00C000").append(c.byte).constData());
        EXPECT_EQ(text("低压供电12V值显示标签"), QString::fromUtf8(c.text));
    }
}

// Bytes 5-6 of word 2 carry the estimate. In these cases a high byte of C0 reads as charging, 40
// as discharging, and the low byte as minutes. Above 60 the text splits into hours and minutes:
// 0x3D = 61 gives "1 hour 1 minute", 0x78 = 120 gives "2 hours 0 minutes", but exactly 60 stays
// "60 minutes". Singular and plural follow the count. 3FFF and BFFF, which differ only in the top
// bit, both show "****".
TEST_F(PackSummaryTest, TimeEstimateInTheDisplayLanguage) {
    struct Case {
        const char* field;  // bytes 5-6
        bool chinese;
        const char* text;
    };
    const Case cases[] = {
        {"C03D", false, "Estimated charging time 1 hour 1 minute"},
        {"C079", false, "Estimated charging time 2 hours 1 minute"},
        {"C001", false, "Estimated charging time 1 minute"},
        {"C03D", true, "预计充电需要时间1小时1分钟"},
        {"403C", false, "Estimated duration of discharge 60 minutes"},
        {"403C", true, "预计放电可持续时间60分钟"},
        {"4078", false, "Estimated duration of discharge 2 hours 0 minutes"},
        {"4078", true, "预计放电可持续时间2小时0分钟"},
        {"C000", false, "Estimated charging time 0 minutes"},
        {"3FFF", false, "****"},
        {"BFFF", true, "****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The language is chosen before the frame arrives, so the caption is built in that
        // language.
        chooseChinese(c.chinese);
        // Byte 4 is 00 and byte 7 is 0x37, which the supply test shows as 12.0V.
        receive("09A10005", "00000000", QByteArray("00").append(c.field).append("37").constData());
        EXPECT_EQ(text("充放电预计时间标签"), QString::fromUtf8(c.text));
    }
}

// One label per row, each after its own frame. Worked values: 0x0CE4 = 3300 shows "3.300V".
// Temperature bytes are signed, so F6 is "-10", 80 is "-128" and 7F is "127". Frame 09A10013's
// word 1 is one unsigned number: 0x00010203 = 66051, and all ones is 4294967295. 09A10043 pairs
// its bytes as BIC and cell or sensor: 03 0A gives "BIC-3,Cell-10".
TEST_F(PackSummaryTest, FieldsShowTheirDecodedValues) {
    struct Case {
        const char* id;
        const char* word1;
        const char* word2;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"09A10001", "43160000", "42666666", "充电控制标签", "150.000A"},
        {"09A10001", "43160000", "42666666", "最高充电电压标签", "Max:57.6V"},
        {"09A10001", "43160000", "FFFFFFFF", "最高充电电压标签", "Max:NaNV"},
        {"09A10002", "C4960000", "42333333", "放电控制标签", "-1.200kA"},
        {"09A10002", "C4960000", "42333333", "最低放电电压标签", "Min:44.8V"},
        {"09A10004", "83E80CE4", "0CB219F6", "最高单体电压标签", "3.300V"},
        {"09A10004", "83E80CE4", "0CB219F6", "最低单体电压标签", "3.250V"},
        {"09A10004", "83E80CE4", "0CB219F6", "最高单体温度标签", "25"},
        {"09A10004", "83E80CE4", "0CB219F6", "最低单体温度标签", "-10"},
        {"09A10005", "00001E80", "7F40AF37", "管理器主机温度标签", "30"},
        {"09A10005", "00001E80", "7F40AF37", "最高BIC温度显示标签", "-128"},
        {"09A10005", "00001E80", "7F40AF37", "最低BIC温度显示标签", "127"},
        {"09A10006", "41480000", "00000000", "对外报告充电剩余容量显示标签", "12.500"},
        {"09A10006", "41480000", "00000000", "对外报告放电剩余容量显示标签", "0.000"},
        {"09A10013", "00010203", "FFFFFFFF", "BMC主机版本显示", "66051"},
        {"09A10013", "FFFFFFFF", "FFFFFFFF", "BMC主机版本显示", "4294967295"},
        {"09A10021", "40490FD0", "FFFFFFFF", "剩余电量显示标签", "3.142"},
        {"09A10043", "0102030A", "04050607", "最高单体电压位置显示标签", "BIC-1,Cell-2"},
        {"09A10043", "0102030A", "04050607", "最低单体电压位置显示标签", "BIC-3,Cell-10"},
        {"09A10043", "0102030A", "04050607", "最高温度点位置显示标签", "BIC-4,Sensor-5"},
        {"09A10043", "0102030A", "04050607", "最低温度点位置显示标签", "BIC-6,Sensor-7"},
        {"09A10045", "0C03FFFF", "FFFFFFFF", "最高温度的BIC电路板显示标签", "12#BIC"},
        {"09A10045", "0C03FFFF", "FFFFFFFF", "最低温度的BIC电路板显示标签", "3#BIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        receive(c.id, c.word1, c.word2);
        EXPECT_EQ(text(c.label), QString::fromUtf8(c.text));
    }
}

TEST_F(PackSummaryTest, RunningLampFlashesForOneTickAfterACompleteSet) {
    // Each refreshRunningLamp call is one lamp tick; the test calls it directly so it decides when
    // ticks happen.
    const ControlIndex& main = window.controls();
    auto* lamp = control<QFrame>("运行信息指示灯");
    const auto fill = [&] { return colourOf(lamp, ColourRole::Fill); };

    // Frames 01 to 04 alone leave the lamp LightGrey at the next tick.
    for (const char* id : {"09A10001", "09A10002", "09A10003", "09A10004"})
        receive(id, "00000000", "00000000");
    refreshRunningLamp(main, window.router());
    EXPECT_EQ(fill(), colour::LightGrey);  // 05 or 06 still missing

    // With 06 added, the next tick flashes Cyan. The tick after returns to LightGrey with no new
    // frame, so one completed set gives one flash.
    receive("09A10006", "00000000", "00000000");
    refreshRunningLamp(main, window.router());
    EXPECT_EQ(fill(), colour::Cyan);
    refreshRunningLamp(main, window.router());
    EXPECT_EQ(fill(), colour::LightGrey);
}

// resetSummaryDisplay puts the summary values back to "*", the bar to 0, and empties both password
// edits. The limits, contactor lamp, positions, parameter and DC-charging values and the time
// estimate keep their text.
TEST_F(PackSummaryTest, ConnectButtonResetClearsTheLiveValuesOnly) {
    receive("09A10001", "43160000", "42666666");
    receive("09A10002", "C4960000", "42333333");
    receive("09A10003", "C4BB8000", "43C80000");
    receive("09A10004", "83E80CE4", "0CB219F6");
    receive("09A10005", "00001E80", "7F40AF37");
    receive("09A10021", "40490FD0", "FFFFFFFF");
    receive("09A10043", "0102030A", "04050607");
    // No frame here fills the BIC count, so it is set by hand to show that the reset clears it
    // too.
    control<QLabel>("监视界面的安装BIC数量显示标签")->setText(QStringLiteral("4"));
    control<QLineEdit>("新密码编辑框")->setText(QStringLiteral("abc"));
    control<QLineEdit>("重复输入密码编辑框")->setText(QStringLiteral("abd"));
    const char* const kept[] = {"最高充电电压标签",           "最低放电电压标签",
                                "分压继电器指示灯",           "最高单体电压位置显示标签",
                                "参数标定界面实时电流值标签", "直流充电界面BMS当前电流显示值标签",
                                "充放电预计时间标签"};
    // Texts are captured before the reset so the check after it compares against what was on
    // screen.
    QStringList keptTexts;
    for (const char* name : kept) keptTexts.append(text(name));

    // The 83E8 frame put the bar at 100, so a 0 afterwards can only come from the reset.
    ASSERT_EQ(chargeBar(), 100);

    resetSummaryDisplay(window.controls());

    for (const char* name :
         {"电量标签", "电流标签", "功率标签", "总电压标签", "最高单体电压标签", "最低单体电压标签",
          "最高单体温度标签", "最低单体温度标签", "充电控制标签", "放电控制标签",
          "管理器主机温度标签", "最高BIC温度显示标签", "监视界面的安装BIC数量显示标签",
          "低压供电12V值显示标签", "最低BIC温度显示标签", "剩余电量显示标签"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text(name), QStringLiteral("*"));
    }
    EXPECT_EQ(chargeBar(), 0);
    EXPECT_TRUE(text("新密码编辑框").isEmpty());
    EXPECT_TRUE(text("重复输入密码编辑框").isEmpty());

    // The rest of the page keeps its last values.
    for (int i = 0; i < std::ssize(kept); ++i) EXPECT_EQ(text(kept[i]), keptTexts[i]) << kept[i];
    // Guards against a kept label that never received a value, where keeping "*" would pass
    // without showing anything.
    EXPECT_FALSE(keptTexts.contains(QStringLiteral("*")));
}

// Each button sends one request line for BMC 1 with FFFFFFFF in both words and sets only its own
// labels to "Wait". The requests 09A00012, 09A00020, 09A00042 and 09A00044 correspond to the
// answers 09A10013, 09A10021, 09A10043 and 09A10045 decoded in the field test.
TEST_F(PackSummaryTest, ReadButtonsMarkTheirLabelsAndSendTheirRequest) {
    struct Case {
        const char* button;
        const char* line;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {"读BMC主机版本按钮", "T,00000001,6,09A00012,FFFFFFFF,FFFFFFFF,\r\n", {"BMC主机版本显示"}},
        {"读剩余KWH按钮", "T,00000001,6,09A00020,FFFFFFFF,FFFFFFFF,\r\n", {"剩余电量显示标签"}},
        {"读最高最低电压温度所在位置按钮",
         "T,00000001,6,09A00042,FFFFFFFF,FFFFFFFF,\r\n",
         {"最高单体电压位置显示标签", "最低单体电压位置显示标签", "最高温度点位置显示标签",
          "最低温度点位置显示标签"}},
        {"读最高最低BIC温度位置按钮",
         "T,00000001,6,09A00044,FFFFFFFF,FFFFFFFF,\r\n",
         {"最高温度的BIC电路板显示标签", "最低温度的BIC电路板显示标签"}},
    };
    useSerialLink();
    markConnected();
    // BMC number 1 becomes the "00000001" field of each sent line.
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The captured lines are cleared so each case sees only the line from its own click.
        link.serial.clear();
        control<QPushButton>(c.button)->click();
        EXPECT_EQ(link.serial, QList<QByteArray>{QByteArray(c.line)});
        for (const char* label : c.labels) EXPECT_EQ(text(label), QStringLiteral("Wait")) << label;
    }
    EXPECT_EQ(text("电流标签"), QStringLiteral("*"));  // other labels untouched
    EXPECT_FALSE(window.errors().isRaised());
}

// While disconnected the label still changes to "Wait", but nothing is written to the link and the
// error notice is raised.
TEST_F(PackSummaryTest, ReadWhileDisconnectedShowsWaitButSendsNothing) {
    useSerialLink();
    markConnected(false);
    control<QPushButton>("读剩余KWH按钮")->click();
    EXPECT_EQ(text("剩余电量显示标签"), QStringLiteral("Wait"));
    EXPECT_TRUE(link.serial.isEmpty());
    EXPECT_TRUE(window.errors().isRaised());
}

}  // namespace
}  // namespace bms
