// The DC meter window through the real send and receive paths: module selection, the reads
// and writes of every register, the decoding of readings, counters and settings, and the
// refusals of inputs that would send something unsound.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/colours.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "modules/dc_meter_window.h"
#include "modules/module_window_fixture.h"
#include "support/request_recorder.h"

namespace bms {
namespace {

constexpr WindowId Dc = WindowId::DcMeter;

// Opens the DC meter window before every test, so each case starts on module 0 with nothing read
// back. The helpers reach that window's parts by their object names.
class DcMeterWindowTest : public test::ModuleWindowTest {
protected:
    // qobject_cast gives null if the opened window is not a DcMeterWindow. The first test asserts
    // that it is not null; the later tests use meter without checking.
    DcMeterWindowTest() { meter = qobject_cast<DcMeterWindow*>(open(Dc)); }
    QString shown(const char* name) { return partText(Dc, name); }
    void press(const char* button) { click(Dc, button); }
    void select(const char* combo, int index) {
        part<QComboBox>(Dc, combo)->setCurrentIndex(index);
    }
    // Each tick stands for one second of reading age, since the first test checks a period of 1000
    // ms. The automatic zero test relies on two ticks still counting as fresh and three as stale.
    void ageReadings(int seconds) {
        for (int i = 0; i < seconds; ++i) emit meter->ageTimer().tick();
    }
    DcMeterWindow* meter = nullptr;
};

// Builds an expected frame in the same "ID,WORD1,WORD2" text that takeSent returns, with the
// second word computed by the caller, for example through floatToHex8.
QString frame(const char* id, const char* word1, const QString& word2) {
    return QStringLiteral("%1,%2,%3").arg(QLatin1StringView(id), QLatin1StringView(word1), word2);
}

TEST_F(DcMeterWindowTest, OpensOnModuleZeroWithItsFormState) {
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->windowTitle(), QStringLiteral("DC energy meter"));
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("0"));
    EXPECT_EQ(meter->ageTimer().period(), 1000);
    // The whole-total edit boxes and their save buttons stay hidden until the factory-parameter
    // box is ticked, and they hide again when it is unticked.
    for (const char* name :
         {"正向总电能编辑框", "保存正向总电能按钮", "反向总电能编辑框", "保存反向总电能按钮"})
        EXPECT_FALSE(part<QWidget>(Dc, name)->isVisibleTo(meter)) << name;
    part<QCheckBox>(Dc, "更改出厂参数选择框")->click();
    EXPECT_TRUE(part<QWidget>(Dc, "保存反向总电能按钮")->isVisibleTo(meter));
    part<QCheckBox>(Dc, "更改出厂参数选择框")->click();
    EXPECT_FALSE(part<QWidget>(Dc, "保存反向总电能按钮")->isVisibleTo(meter));
}

// The module number is clamped. Previous at 0 stays at 0, twenty presses of Next stop at 14, and
// four presses back from there give 10.
TEST_F(DcMeterWindowTest, ModuleNumberStaysWithinZeroToFourteenAndAddressesReadings) {
    press("上一个编号按钮");
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("0"));
    for (int i = 0; i < 20; ++i) press("下一个模块编号按钮");
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("14"));
    for (int i = 0; i < 4; ++i) press("上一个编号按钮");
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("10"));
    takeSent();

    press("读取实时电压电流按钮");
    // Live reads go to 09A210C0 plus the module number, so module 10 sends on 09A210CA.
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210CA,34000000,00000000", "09A210CA,34000004,00000000"}));
    EXPECT_EQ(shown("功率值标签"), WaitText);
    // Another meter's reading changes nothing; this meter's shows.
    receive("09A210D3", "34000000", "41480000");
    EXPECT_EQ(shown("电压值标签"), WaitText);
    receive("09A210DA", "34000000", "41480000");
    EXPECT_EQ(shown("电压值标签"), QStringLiteral("12.50V"));
    // Settings go to the fixed identifier whatever the module number.
    press("读取模块ID按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A210CF,02000000,00000000"});
}

TEST_F(DcMeterWindowTest, AnotherModuleShowsNoValueOfThePreviousMeter) {
    const char* const values[] = {"电压值标签",
                                  "电流值标签",
                                  "功率值标签",
                                  "正向总电能数值标签",
                                  "反向总电能数值标签",
                                  "正向电能小计1_数值标签",
                                  "反向电能小计1_数值标签",
                                  "正向电能小计2_数值标签",
                                  "反向电能小计2_数值标签"};
    receive("09A210D0", "34000000", "41480000");  // 12.5 V
    receive("09A210D0", "34000004", "40000000");  // 2 A
    // These twelve words, from 08 to 34, fill both halves of the two totals and of the four
    // sub-total baselines, so every value label leaves "*".
    for (const char* word1 :
         {"34000008", "3400000C", "34000010", "34000014", "34000018", "3400001C", "34000020",
          "34000024", "34000028", "3400002C", "34000030", "34000034"})
        receive("09A210D0", word1, "00000000");
    for (const char* name : values) EXPECT_NE(shown(name), QStringLiteral("*")) << name;

    press("上一个编号按钮");  // stays on module 0: its values stand
    // The power comes from the 12.5 V and 2 A received above: 12.5 × 2 = 25.00W.
    EXPECT_EQ(shown("功率值标签"), QStringLiteral("25.00W"));

    // Moving to module 1 resets every value label to "*".
    press("下一个模块编号按钮");
    for (const char* name : values) EXPECT_EQ(shown(name), QStringLiteral("*")) << name;
    // The new meter's first reading makes no power with the old meter's voltage.
    receive("09A210D1", "34000004", "40400000");  // 3 A
    EXPECT_EQ(shown("电流值标签"), QStringLiteral("3.000A"));
    EXPECT_EQ(shown("电压值标签"), QStringLiteral("*"));
    // Power waits for both of this module's readings. The old meter's 12.5 V is not reused, which
    // would have given 37.50W.
    EXPECT_EQ(shown("功率值标签"), QStringLiteral("0.000W"));
    receive("09A210D1", "34000000", "41200000");  // 10 V
    EXPECT_EQ(shown("功率值标签"), QStringLiteral("30.00W"));
}

TEST_F(DcMeterWindowTest, ReadButtonsSendTheirRegisters) {
    struct Case {
        const char* button;
        QStringList frames;
        const char* waiting;
    };
    const Case cases[] = {
        {"读_正向总电能按钮",
         {"09A210C0,34000008,00000000", "09A210C0,3400000C,00000000"},
         "正向总电能数值标签"},
        {"读_反向总电能按钮",
         {"09A210C0,34000010,00000000", "09A210C0,34000014,00000000"},
         "反向总电能数值标签"},
        {"读取固件版本按钮", {"09A210CF,01000000,00000000"}, "固件版本值显示标签"},
        {"读取模块ID按钮", {"09A210CF,02000000,00000000"}, "模块ID数值显示标签"},
        {"读取报告数据周期按钮", {"09A210CF,02000004,00000000"}, "报告数据周期数值显示标签"},
        {"读取电流量程按钮", {"09A210CF,02000006,00000000"}, "电流量程值显示标签"},
        {"读取校准电流零点按钮", {"09A210CF,0200000A,00000000"}, "校准电流零点值显示标签"},
        {"读取电压量程按钮", {"09A210CF,0200000E,00000000"}, "电压量程值显示标签"},
        {"读取校准电压零点按钮", {"09A210CF,02000012,00000000"}, "校准电压零点值显示标签"},
    };
    // Every read button sets its label to WaitText as it sends. Each total needs two frames, one
    // per half.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        press(test.button);
        EXPECT_EQ(takeSent(), test.frames);
        EXPECT_EQ(shown(test.waiting), WaitText);
    }
}

TEST_F(DcMeterWindowTest, SettingsSavesAndTheirRefusals) {
    struct Case {
        const char* edit;
        const char* text;
        const char* button;
        QStringList frames;  // empty: refused with the error notice
    };
    // Integer settings are written with first byte 82 and the value in the top byte of word 2, so
    // 7 gives 07000000 and 100 gives 64000000. Float settings use B2 with the IEEE float, so -0.5
    // gives BF000000. Module ID 15 or -1, period 0 or 101, non-numbers, and a sensor output of
    // zero or empty text are refused.
    const Case cases[] = {
        {"模块ID设置编辑框", "07", "保存模块ID按钮", {"09A210CF,82000000,07000000"}},
        {"模块ID设置编辑框", "15", "保存模块ID按钮", {}},
        {"模块ID设置编辑框", "-1", "保存模块ID按钮", {}},
        {"报告数据周期设置编辑框", "100", "保存报告数据周期按钮", {"09A210CF,82000004,64000000"}},
        {"报告数据周期设置编辑框", "0", "保存报告数据周期按钮", {}},
        {"报告数据周期设置编辑框", "101", "保存报告数据周期按钮", {}},
        {"校准电压零点设置编辑框", "-0.5", "保存校准电压零点按钮", {"09A210CF,B2000012,BF000000"}},
        {"校准电压零点设置编辑框", "abc", "保存校准电压零点按钮", {}},
        {"校准电流零点设置编辑框", "0.5", "保存校准电流零点按钮", {"09A210CF,B200000A,3F000000"}},
        // A current range write resets the current zero first.
        {"电流传感器输出值编辑框",
         "2.5",
         "保存电流量程按钮",
         {"09A210CF,B200000A,00000000", "09A210CF,B2000006,40200000"}},
        {"电流传感器输出值编辑框", "0", "保存电流量程按钮", {}},
        {"电流传感器输出值编辑框", "", "保存电流量程按钮", {}},
    };
    // Every refusal raises the error notice and sends nothing, and every accepted save sends
    // without one.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + test.text);
        type(Dc, test.edit, QString::fromUtf8(test.text));
        press(test.button);
        EXPECT_EQ(takeSent(), test.frames);
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
    // The zero reset needs no edit text. It writes 0 to the voltage zero register and sets that
    // register's label waiting.
    press("复位电压零点校准按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A210CF,B2000012,00000000"});
    EXPECT_EQ(shown("校准电压零点值显示标签"), WaitText);
}

TEST_F(DcMeterWindowTest, VoltageRangeSaveSendsTheDividerRatioAfterAZeroReset) {
    const QString reset = QStringLiteral("09A210CF,B2000012,00000000");
    press("保存电压量程选择按钮");  // no range chosen
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    struct Case {
        int item;
        const char* ratio;
    };
    // Items 0, 1 and 2 map to divider ratios 21, 41 and 81. Each save sends the voltage zero reset
    // first.
    for (const Case& test : {Case{0, "21"}, Case{1, "41"}, Case{2, "81"}}) {
        select("电压量程选择组合框", test.item);
        press("保存电压量程选择按钮");
        EXPECT_EQ(takeSent(),
                  (QStringList{reset, frame("09A210CF", "B200000E", floatToHex8(test.ratio))}));
    }

    auto* extension = part<QCheckBox>(Dc, "电压量程扩展功能选择框");
    select("电压量程选择组合框", 0);
    // Ticking the extension forces item 2 and moves the input from the combo box to the resistor
    // edit. With that edit's initial text, the ratio sent is 81.1.
    extension->click();
    EXPECT_EQ(part<QComboBox>(Dc, "电压量程选择组合框")->currentIndex(), 2);
    EXPECT_FALSE(part<QWidget>(Dc, "电压量程选择组合框")->isEnabled());
    EXPECT_TRUE(part<QWidget>(Dc, "电压量程扩展电阻值编辑框")->isEnabled());
    press("保存电压量程选择按钮");
    EXPECT_EQ(takeSent(), (QStringList{reset, frame("09A210CF", "B200000E", floatToHex8("81.1"))}));
    // The resistor must be a number of at least 0, or neither frame goes out.
    for (const char* resistor : {"abc", "-1", ""}) {
        type(Dc, "电压量程扩展电阻值编辑框", QString::fromUtf8(resistor));
        press("保存电压量程选择按钮");
        EXPECT_TRUE(takeSent().isEmpty()) << resistor;
        EXPECT_TRUE(takeError()) << resistor;
    }
    extension->click();
    EXPECT_TRUE(part<QWidget>(Dc, "电压量程选择组合框")->isEnabled());
    EXPECT_FALSE(part<QWidget>(Dc, "电压量程扩展电阻值编辑框")->isEnabled());
}

// A write the page computes is recorded with the value it sends, as its row shows values, and
// with what the row showed before; only the manual zero sends the edit box's text.
TEST_F(DcMeterWindowTest, ComputedWritesAreRecordedWithTheValueSent) {
    test::RequestRecorder recorder;
    window.requests().addObserver(&recorder);
    // showSettings is run again for each case because every write sets its label waiting. From
    // these numbers, the voltage label is the ratio times 4.96 (21 gives 104.160), and the current
    // label is A/mV times 40 (1.0 gives 40.000).
    const auto showSettings = [this] {
        receive("09A210DF", "02000000", "00000000");  // the settings page talks to meter 0
        receive("09A210DF", "0200000E", "41A80000");  // voltage ratio 21.0: 104.160 V
        receive("09A210DF", "02000012", "3FC00000");  // voltage zero 1.5
        receive("09A210DF", "02000006", "3F800000");  // current 1.0 A/mV: 40.000 A
        receive("09A210DF", "0200000A", "3F000000");  // current zero 0.5
        receive("09A210D0", "34000004", "3E4CCCCD");  // a live current of 0.2 A
        type(Dc, "校准电压零点设置编辑框", QStringLiteral("1.5"));
        type(Dc, "校准电流零点设置编辑框", QStringLiteral("2.25"));
        type(Dc, "电流传感器输出值编辑框", QStringLiteral("2.5"));
        select("电压量程选择组合框", 1);          // 200V
        select("电压量程增减幅度选择组合框", 3);  // 10 %
    };
    struct Write {
        const char* control;
        const char* before;
        const char* sent;
    };
    struct Case {
        const char* button;
        std::vector<Write> writes;
    };
    // Worked values: item 1 is ratio 41, which shows as 203.360. A sensor output of 2.5 gives
    // 100.000. A 10 % step from 21 gives 23.1, which shows as 114.576. The automatic current zero
    // is 0.5 - 0.2 = 0.30000. Only the manual zero sends the typed text 2.25.
    const Case cases[] = {
        {"复位电压零点校准按钮", {{"校准电压零点值显示标签", "1.50000", "0.00000"}}},
        {"保存电压量程选择按钮",
         {{"校准电压零点值显示标签", "1.50000", "0.00000"},
          {"电压量程值显示标签", "104.160", "203.360"}}},
        {"保存电流量程按钮",
         {{"校准电流零点值显示标签", "0.50000", "0.00000"},
          {"电流量程值显示标签", "40.000", "100.000"}}},
        {"加大电压量程按钮", {{"电压量程值显示标签", "104.160", "114.576"}}},
        {"自动校准电流零点按钮", {{"校准电流零点值显示标签", "0.50000", "0.30000"}}},
        {"保存校准电流零点按钮", {{"校准电流零点值显示标签", "0.50000", "2.25"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showSettings();
        recorder.sent.clear();
        press(c.button);
        EXPECT_FALSE(takeError());
        // Each button records one write per frame in send order, so the zero reset comes before
        // the range it precedes.
        ASSERT_EQ(recorder.sent.size(), qsizetype(c.writes.size()));
        for (std::size_t i = 0; i < c.writes.size(); ++i) {
            const SentRequest& sent = recorder.sent[qsizetype(i)];
            EXPECT_EQ(sent.control, QString::fromUtf8(c.writes[i].control));
            EXPECT_EQ(sent.valueBefore, QString::fromUtf8(c.writes[i].before));
            EXPECT_EQ(sent.valueSent, QString::fromUtf8(c.writes[i].sent));
        }
    }
    window.requests().removeObserver(&recorder);
}

TEST_F(DcMeterWindowTest, RangeStepsWorkOnTheLastDecodedRawValueOnly) {
    select("电压量程增减幅度选择组合框", 3);  // 10 %
    press("加大电压量程按钮");                // nothing read back yet: 0.0 must not go out
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    // Once 21.0 is decoded, a step works on that raw value and then on the value it sent: 21 × 1.1
    // = 23.1, then 23.1 × 0.9 = 20.79.
    receive("09A210DF", "0200000E", "41A80000");  // 21.0
    EXPECT_EQ(shown("电压量程值显示标签"), QStringLiteral("104.160"));
    press("加大电压量程按钮");
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B200000E", floatToHex8("23.1"))});
    press("减小电压量程按钮");
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B200000E", floatToHex8("20.79"))});

    // A step combo box with no item chosen is refused in the same way as a missing raw value.
    select("电压量程增减幅度选择组合框", -1);
    press("减小电压量程按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    // A range save makes the raw value unknown until the next read-back.
    select("电压量程选择组合框", 0);
    press("保存电压量程选择按钮");
    takeSent();
    select("电压量程增减幅度选择组合框", 0);
    press("加大电压量程按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    // Item 2 of the current steps is 1 %, so 2.5 × 0.99 = 2.475.
    receive("09A210DF", "02000006", "40200000");  // 2.5 A/mV
    EXPECT_EQ(shown("电流量程值显示标签"), QStringLiteral("100.000"));
    select("电流量程增减幅度选择组合框", 2);
    press("减小电流量程按钮");
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B2000006", floatToHex8("2.475"))});
}

TEST_F(DcMeterWindowTest, RangeStepsAreRefusedWithTheLinkDownAndLeaveTheRawValue) {
    receive("09A210DF", "0200000E", "41A80000");  // 21.0
    select("电压量程增减幅度选择组合框", 3);      // 10 %
    markConnected(false);
    press("加大电压量程按钮");
    press("加大电压量程按钮");
    EXPECT_TRUE(takeError());
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(shown("电压量程值显示标签"), QStringLiteral("104.160"));
    markConnected();
    press("加大电压量程按钮");
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B200000E", floatToHex8("23.1"))});
    EXPECT_FALSE(takeError());
}

TEST_F(DcMeterWindowTest, AutomaticZeroNeedsAFreshReadingAndANumberInTheZeroLabel) {
    receive("09A210DF", "02000000", "00000000");  // the settings page talks to meter 0
    receive("09A210D0", "34000004", "3E4CCCCD");  // 0.2 A
    press("自动校准电流零点按钮");                // the zero label shows "*"
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    receive("09A210DF", "0200000A", "3F000000");  // offset 0.5
    EXPECT_EQ(shown("校准电流零点值显示标签"), QStringLiteral("0.50000"));
    // Two ticks after the 0.2 A reading, the reading still counts as fresh.
    ageReadings(2);
    press("自动校准电流零点按钮");
    // The offset goes through text before it is packed: 0.5 less the float 0.2 taken as a double.
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B200000A",
                                            floatToHex8(numberToText(0.5 - double(0.2f))))});
    EXPECT_EQ(shown("校准电流零点值显示标签"), WaitText);

    // A fresh offset does not refresh the live current, which is now three ticks old.
    receive("09A210DF", "0200000A", "3F000000");
    ageReadings(1);  // three seconds old
    press("自动校准电流零点按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());

    // "Done" in the label is no offset either.
    receive("09A210D0", "34000000", "41480000");
    receive("09A210DF", "B2000012", "00000000");
    EXPECT_EQ(shown("校准电压零点值显示标签"), QStringLiteral("Done"));
    press("自动校准电压零点按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
}

// The offset is the settings page's reading less the selected meter's live reading: both must be
// the same meter.
TEST_F(DcMeterWindowTest, AutomaticZeroNeedsTheSettingsPageToHaveReadTheSelectedMeter) {
    // The module ID not yet read, or read as 1 while meter 0 is selected, both refuse the
    // automatic zero. Only a read of 0 lets the single frame out.
    receive("09A210D0", "34000004", "3E4CCCCD");  // meter 0: 0.2 A
    receive("09A210DF", "0200000A", "3F000000");  // offset 0.5
    for (const char* moduleId : {static_cast<const char*>(nullptr), "01000000"}) {
        if (moduleId) receive("09A210DF", "02000000", moduleId);
        press("自动校准电流零点按钮");
        EXPECT_TRUE(takeSent().isEmpty()) << (moduleId ? moduleId : "not read");
        EXPECT_TRUE(takeError());
    }
    receive("09A210DF", "02000000", "00000000");
    press("自动校准电流零点按钮");
    EXPECT_EQ(takeSent().size(), 1);
    EXPECT_FALSE(takeError());
}

TEST_F(DcMeterWindowTest, ReadingsShowWithMultipliersFlashAndFeedThePower) {
    press("读取实时电压电流按钮");
    // 449A5333 is about 1234.6 V. It shows with a k multiplier to three decimals and is mirrored
    // on the fine-tune page with the module suffix _#0.
    receive("09A210D0", "34000000", "449A5333");  // 1234.6 V
    EXPECT_EQ(shown("电压值标签"), QStringLiteral("1.235kV"));
    EXPECT_EQ(shown("微调界面实时电压标签"), QStringLiteral("Live voltage 1.235kV_#0"));
    EXPECT_EQ(shown("功率值标签"), QStringLiteral("0.000W"));  // the current still says "Wait"
    const auto background = [&](const char* name) {
        return colourOf(part<QWidget>(Dc, name), ColourRole::Background);
    };
    EXPECT_EQ(background("电压值标签"), colour::LightGrey);
    EXPECT_EQ(background("微调界面实时电压标签"), colour::LightGrey);

    receive("09A210D0", "B4000004", "40000000");  // the write bit is not looked at: 2 A
    EXPECT_EQ(shown("电流值标签"), QStringLiteral("2.000A"));
    EXPECT_EQ(shown("微调界面实时电流标签"), QStringLiteral("Live current 2.000A_#0"));
    EXPECT_EQ(shown("功率值标签"), QStringLiteral("2.470kW"));  // 1235 V x 2 A
    EXPECT_EQ(background("功率值标签"), colour::LightGrey);
    receive("09A210D0", "34000000", "449A5333");
    EXPECT_EQ(background("电压值标签"), colour::White);

    // Another block, or the meter's own request identifier, is not a reading.
    receive("09A210D0", "32000000", "00000000");
    receive("09A210C0", "34000000", "00000000");
    EXPECT_EQ(shown("电压值标签"), QStringLiteral("1.235kV"));

    // The mirror reads as the form gives it in Chinese.
    control<QRadioButton>("简体中文单选框")->click();
    receive("09A210D0", "34000000", "449A5333");
    EXPECT_EQ(shown("微调界面实时电压标签"), QStringLiteral("实时电压1.235kV_#0"));
}

// The fraction half is a float in Wh (43FA0000 is 500), and the whole half is an integer in kWh.
// The total shows only when both halves are in.
TEST_F(DcMeterWindowTest, TotalsAndSubTotalsFromTheirHalves) {
    receive("09A210D0", "34000008", "43FA0000");  // 500 Wh
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("*"));
    receive("09A210D0", "3400000C", "000004D2");  // 1234 kWh
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("1234.500"));

    // A baseline waits for its direction's total: reverse is not known yet.
    receive("09A210D0", "34000020", "00000000");
    receive("09A210D0", "34000024", "00000001");
    EXPECT_EQ(shown("反向电能小计1_数值标签"), QStringLiteral("*"));
    receive("09A210D0", "34000010", "00000000");
    receive("09A210D0", "34000014", "00000003");
    // Only the whole half of the baseline is sent again. The fraction half received earlier still
    // pairs with it, giving 3 - 1 = 2.000.
    receive("09A210D0", "34000024", "00000001");
    EXPECT_EQ(shown("反向电能小计1_数值标签"), QStringLiteral("2.000"));

    // A sub-total is the total less its baseline: 1234.5 - 1000 = 234.5. A baseline of 2000 gives
    // a negative result that is shown as it is.
    receive("09A210D0", "34000018", "00000000");
    receive("09A210D0", "3400001C", "000003E8");  // baseline 1000
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("234.500"));
    receive("09A210D0", "34000028", "00000000");
    receive("09A210D0", "3400002C", "000007D0");  // baseline above the total
    EXPECT_EQ(shown("正向电能小计2_数值标签"), QStringLiteral("-765.500"));

    // Write echoes, with first byte B4, set their register's label to Done rather than decoding a
    // value.
    receive("09A210D0", "B4000030", "00000000");
    EXPECT_EQ(shown("反向电能小计2_数值标签"), QStringLiteral("Done"));
    receive("09A210D0", "B4000008", "00000000");
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("Done"));
}

// The 500 Wh fraction from module 0 does not carry over after the switch, so module 1's total
// becomes 1234 + 0.
TEST_F(DcMeterWindowTest, HalvesOfOneModuleNeverCompleteAnother) {
    receive("09A210D0", "34000008", "43FA0000");
    press("下一个模块编号按钮");
    receive("09A210D1", "3400000C", "000004D2");
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("*"));
    receive("09A210D1", "34000008", "00000000");
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("1234.000"));
}

TEST_F(DcMeterWindowTest, TotalSaveWritesWholeAndFractionOrRefuses) {
    // The total edit boxes and their save buttons only show with the factory-parameter box ticked.
    part<QCheckBox>(Dc, "更改出厂参数选择框")->click();
    struct Case {
        const char* text;
        QStringList frames;
    };
    // Frames go fraction first, then whole. 1234.5 splits into 500 Wh (43FA0000) and 0x4D2.
    // 4294967295.25 keeps 250 Wh and the largest 32-bit whole, while 4294967296 does not fit in 32
    // bits. Negative values, exponent notation and non-numbers are refused.
    const Case cases[] = {
        {"1234.5", {"09A210C0,B4000008,43FA0000", "09A210C0,B400000C,000004D2"}},
        {"12", {"09A210C0,B4000008,00000000", "09A210C0,B400000C,0000000C"}},
        {"4294967295.25", {"09A210C0,B4000008,437A0000", "09A210C0,B400000C,FFFFFFFF"}},
        {"4294967296", {}},
        {"-1", {}},
        {"1e3", {}},
        {"abc", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        type(Dc, "正向总电能编辑框", QString::fromUtf8(test.text));
        press("保存正向总电能按钮");
        EXPECT_EQ(takeSent(), test.frames);
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
    // 0.001 kWh is 1 Wh, so the float 1.0 (3F800000) is sent with a whole of 0.
    type(Dc, "反向总电能编辑框", QStringLiteral("0.001"));
    press("保存反向总电能按钮");
    EXPECT_EQ(takeSent(),
              (QStringList{"09A210C0,B4000010,3F800000", "09A210C0,B4000014,00000000"}));
    EXPECT_EQ(shown("反向总电能数值标签"), WaitText);
}

TEST_F(DcMeterWindowTest, StateOutlivesTheWindow) {
    // The module number, the decoded totals and the raw range value outlive the window, but the
    // labels come back as "*".
    press("下一个模块编号按钮");
    receive("09A210D1", "34000008", "00000000");
    receive("09A210D1", "3400000C", "00000064");  // 100 kWh
    receive("09A210DF", "0200000E", "41A80000");
    closeWindow(Dc);
    open(Dc);
    EXPECT_EQ(shown("模块编号显示标签"), QStringLiteral("1"));
    EXPECT_EQ(shown("正向总电能数值标签"), QStringLiteral("*"));
    takeSent();
    press("读取实时电压电流按钮");
    EXPECT_EQ(takeSent().first(), QStringLiteral("09A210C1,34000000,00000000"));
    // The total decoded before is still the base of a sub-total, and the range can be stepped.
    receive("09A210D1", "34000018", "00000000");
    receive("09A210D1", "3400001C", "0000000A");
    // The 100 kWh decoded before closing, less the baseline of 10, gives 90.000.
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("90.000"));
    select("电压量程增减幅度选择组合框", 3);
    press("加大电压量程按钮");
    // The ratio 21 decoded before closing still steps to 23.1.
    EXPECT_EQ(takeSent(), QStringList{frame("09A210CF", "B200000E", floatToHex8("23.1"))});
}

TEST_F(DcMeterWindowTest, ClosedWindowDecodesNothing) {
    // A total received while the window is closed is not decoded. The later baseline therefore has
    // no total, and the sub-total stays "*".
    closeWindow(Dc);
    receive("09A210D0", "3400000C", "00000064");
    receive("09A210D0", "34000008", "00000000");
    open(Dc);
    receive("09A210D0", "34000018", "00000000");
    receive("09A210D0", "3400001C", "0000000A");
    EXPECT_EQ(shown("正向电能小计1_数值标签"), QStringLiteral("*"));
}

}  // namespace
}  // namespace bms
