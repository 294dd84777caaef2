// The AC meter window through the real send and receive paths: reading triggers, decoded
// readings and energies, the settings with their checks, and the report list.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "controls/colours.h"
#include "controls/live_values.h"
#include "core/codecs.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

// Every part lookup, click and read below goes to the AC meter window.
constexpr WindowId Ac = WindowId::AcMeter;

class AcMeterWindowTest : public test::ModuleWindowTest {
protected:
    // Each test starts with the window already open.
    AcMeterWindowTest() { open(Ac); }
    QString shown(const char* name) { return partText(Ac, name); }
    void press(const char* button) { click(Ac, button); }
    bool ticked(const char* box) { return part<QCheckBox>(Ac, box)->isChecked(); }
};

// Each button sends one frame that differs from the others only in its second word, and every
// label its reading fills shows WaitText until a reply arrives.
TEST_F(AcMeterWindowTest, ReadingButtonsWriteTheirItemCode) {
    struct Case {
        const char* button;
        const char* word2;
        std::vector<const char*> waiting;
    };
    const Case cases[] = {
        {"读_表号0_有功功率按钮",
         "00000000",
         {"表号0_A相有功功率值标签", "表号0_B相有功功率值标签", "表号0_C相有功功率值标签",
          "表号0_总有功功率值标签"}},
        {"读_表号0_相电压按钮",
         "01000000",
         {"表号0_A相电压值标签", "表号0_B相电压值标签", "表号0_C相电压值标签"}},
        {"读_表号0_相电流按钮",
         "02000000",
         {"表号0_A相电流值标签", "表号0_B相电流值标签", "表号0_C相电流值标签"}},
        {"读_表号0_频率按钮", "03000000", {"表号0_频率值标签"}},
        {"读_表号0_正向有功总电能按钮", "14000000", {"表号0_正向有功总电能数值标签"}},
        {"读_表号0_反向有功总电能按钮", "15000000", {"表号0_反向有功总电能数值标签"}},
        {"读_表号0_组合有功总电能按钮", "16000000", {"表号0_组合有功总电能数值标签"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        press(test.button);
        EXPECT_EQ(takeSent(), QStringList{QStringLiteral("09A21020,80000000,") +
                                          QLatin1StringView(test.word2)});
        for (const char* label : test.waiting) EXPECT_EQ(shown(label), WaitText) << label;
    }
    EXPECT_EQ(shown("表号0_A相电流值标签1"), QStringLiteral("*"));  // the neutral is never read
}

TEST_F(AcMeterWindowTest, ReadingsAreDecodedOnlyFromOperation33) {
    struct Case {
        const char* word1;
        const char* word2;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"33000000", "4640E666", "表号0_总有功功率值标签", "12.35kW"},
        {"33000004", "C3480000", "表号0_A相有功功率值标签", "-200.0W"},
        {"3300000C", "00000000", "表号0_C相有功功率值标签", "0.000W"},
        {"33000010", "435C0000", "表号0_A相电压值标签", "220.0V"},
        {"33000018", "435C8000", "表号0_C相电压值标签", "220.5V"},
        {"33000020", "40A00000", "表号0_B相电流值标签", "5.000A"},
        {"33000028", "424833F8", "表号0_频率值标签", "50.05Hz"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word1);
        receive("09A21030", test.word1, test.word2);
        EXPECT_EQ(shown(test.label), QString::fromUtf8(test.text));
        // A decoded reading is also painted on a light grey background.
        EXPECT_EQ(colourOf(part<QWidget>(Ac, test.label), ColourRole::Background),
                  colour::LightGrey);
    }
    // Other operation bytes, an acknowledgement, unknown addresses and other identifiers.
    receive("09A21030", "03000000", "3F800000");
    receive("09A21030", "B3000000", "3F800000");
    receive("09A21030", "330000FC", "3F800000");
    receive("09A21031", "33000000", "3F800000");
    receive("09A21020", "33000000", "3F800000");
    // Still the first case's value: none of the five frames above changed the total.
    EXPECT_EQ(shown("表号0_总有功功率值标签"), QStringLiteral("12.35kW"));
}

// Each reading ages on its own, as the running pages' values do; a reading the window does
// not refresh on its own, such as a setting, is no live value.
TEST_F(AcMeterWindowTest, AReadingNotRefreshedInTimeIsDrawnStaleUntilItComesAgain) {
    // The live-value clock is replaced by nowMs, so staleness follows the test's steps rather than
    // the time the test takes.
    qint64 nowMs = 0;
    window.liveValueRules().nowMs = [&nowMs] { return nowMs; };
    const auto stale = [this](const char* label) {
        return part<QWidget>(Ac, label)->property(LiveValues::kStaleProperty);
    };
    receive("09A21030", "33000010", "435C0000");  // phase A voltage
    receive("09A21030", "33000000", "4640E666");  // total power
    // A setting reply, expected to carry no stale property at all.
    receive("09A2103F", "02000004", "02580000");  // polling period
    // A single LiveValues object: the one check below also marks the total power label.
    LiveValues& live = *LiveValues::of(part<QWidget>(Ac, "表号0_A相电压值标签"));
    // Exactly the shortest maximum age still counts as fresh; one millisecond more makes both
    // readings received at time zero stale.
    nowMs += LiveValues::kShortestMaxAgeMs;
    live.check();
    EXPECT_EQ(stale("表号0_A相电压值标签"), QVariant(false));

    nowMs += 1;
    live.check();
    EXPECT_EQ(stale("表号0_A相电压值标签"), QVariant(true));
    EXPECT_EQ(stale("表号0_总有功功率值标签"), QVariant(true));
    EXPECT_EQ(shown("表号0_A相电压值标签"), QStringLiteral("220.0V"));
    EXPECT_FALSE(stale("通信周期数值显示标签").isValid());

    // A new phase A reading clears only its own label; the total, not received again, stays stale.
    receive("09A21030", "33000010", "435C0000");
    EXPECT_EQ(stale("表号0_A相电压值标签"), QVariant(false));
    EXPECT_EQ(stale("表号0_总有功功率值标签"), QVariant(true));
}

// The shown energy is raw x 0.01 x multiplier once both frames have come since it was last shown:
// 123456 x 0.01 x 1.0 gives 1234.560.
TEST_F(AcMeterWindowTest, EnergyNeedsItsRawFrameAndAMultiplierSinceItWasLastShown) {
    receive("09A21030", "3300002C", "3F800000");  // multiplier 1.0
    receive("09A21030", "33000030", "0001E240");  // 123456 x 0.01 kWh
    EXPECT_EQ(shown("表号0_正向有功总电能数值标签"), QStringLiteral("1234.560"));
    // A raw frame alone waits, because the multiplier before it was already used.
    receive("09A21030", "33000030", "00000064");
    EXPECT_EQ(shown("表号0_正向有功总电能数值标签"), QStringLiteral("1234.560"));
    // 2.000 is the waiting raw value x 0.01 x 2.0.
    receive("09A21030", "3300002C", "40000000");  // multiplier 2.0 completes it
    EXPECT_EQ(shown("表号0_正向有功总电能数值标签"), QStringLiteral("2.000"));
    // A multiplier frame serves all three values: the combined one still holds it.
    receive("09A21030", "33000038", "00000001");
    EXPECT_EQ(shown("表号0_组合有功总电能数值标签"), QStringLiteral("0.020"));
    // That multiplier is now used, so this raw frame waits for the next one.
    receive("09A21030", "33000038", "00000003");
    EXPECT_EQ(shown("表号0_组合有功总电能数值标签"), QStringLiteral("0.020"));
    receive("09A21030", "3300002C", "3F800000");
    // 0.030 is 3 x 0.01 x 1.0.
    EXPECT_EQ(shown("表号0_组合有功总电能数值标签"), QStringLiteral("0.030"));
    // The reverse value never received a raw frame.
    EXPECT_EQ(shown("表号0_反向有功总电能数值标签"), QStringLiteral("*"));
}

// Each case types an optional value and presses a button; takeError must be true exactly when no
// frame is sent, so every refused value reports an error and sends nothing.
TEST_F(AcMeterWindowTest, SettingsReadsAndSavesWithTheirChecks) {
    struct Case {
        const char* editor;  // null: press only
        const char* text;
        const char* button;
        QStringList frames;
    };
    // Accepted and refused values sit side by side: 14 is sent and 15 is not, 600 is sent while 99
    // and 10001 are not, and 1e2 is refused although 100 is sent.
    const Case cases[] = {
        {nullptr, "", "读取固件版本按钮", {"09A2102F,01000000,00000000"}},
        {nullptr, "", "读取模块ID按钮", {"09A2102F,02000000,00000000"}},
        {nullptr, "", "读取通信周期按钮", {"09A2102F,02000004,00000000"}},
        {nullptr, "", "读取电压互感器倍率按钮", {"09A2102F,02000006,00000000"}},
        {nullptr, "", "读取电流互感器倍率按钮", {"09A2102F,0200000A,00000000"}},
        {nullptr, "", "读通信波特率按钮", {"09A2102F,02000014,00000000"}},
        {nullptr, "", "读优先报告信息项按钮", {"09A2102F,02000015,00000000"}},
        {"模块ID设置编辑框", "14", "保存模块IDD按钮", {"09A2102F,82000000,0E000000"}},
        {"模块ID设置编辑框", "15", "保存模块IDD按钮", {}},
        {"通信周期设置编辑框", "600", "保存通信周期按钮", {"09A2102F,92000004,02580000"}},
        {"通信周期设置编辑框", "99", "保存通信周期按钮", {}},
        {"通信周期设置编辑框", "10001", "保存通信周期按钮", {}},
        {"电压互感器倍率设置编辑框",
         "2.5",
         "保存电压互感器倍率按钮",
         {"09A2102F,B2000006,40200000"}},
        {"电压互感器倍率设置编辑框", "0", "保存电压互感器倍率按钮", {}},
        {"电流互感器倍率设置编辑框", "-1", "保存电流互感器倍率按钮", {}},
        {"电流互感器倍率设置编辑框", "1e2", "保存电流互感器倍率按钮", {}},
        {"电流互感器倍率设置编辑框",
         "100",
         "保存电流互感器倍率按钮",
         {"09A2102F,B200000A,42C80000"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button + std::string(" ") + test.text);
        if (test.editor) type(Ac, test.editor, QString::fromUtf8(test.text));
        press(test.button);
        EXPECT_EQ(takeSent(), test.frames);
        EXPECT_EQ(takeError(), test.frames.isEmpty());
    }
}

TEST_F(AcMeterWindowTest, EveryBaudCodeCanBeChosen) {
    auto* baud = part<QComboBox>(Ac, "通信波特率选择组合框");
    // Six codes, 0 to 5, one per item.
    EXPECT_EQ(baud->count(), 6);
    press("保存通信波特率按钮");  // nothing chosen
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    for (int code = 0; code < 6; ++code) {
        baud->setCurrentIndex(code);
        press("保存通信波特率按钮");
        // The chosen index goes out as hex2(code) followed by three zero bytes, and its read-back
        // shows the same item's text.
        EXPECT_EQ(takeSent(),
                  QStringList{QStringLiteral("09A2102F,82000014,") + hex2(code) + "000000"});
        receive("09A2103F", "02000014", qPrintable(hex2(code) + "000000"));
        EXPECT_EQ(shown("通信波特率显示标签"), baud->itemText(code));
    }
    // Code 7 lies outside the list and reads Not Set.
    receive("09A2103F", "02000014", "07000000");
    EXPECT_EQ(shown("通信波特率显示标签"), QStringLiteral("Not Set"));
    // After switching to Chinese, the same reply shows the Chinese text.
    control<QRadioButton>("简体中文单选框")->click();
    receive("09A2103F", "02000014", "07000000");
    EXPECT_EQ(shown("通信波特率显示标签"), QStringLiteral("未设定"));
}

TEST_F(AcMeterWindowTest, PriorityItemIsSentOnlyWhenSwitchedOn) {
    // With reporting switched off the editor is disabled, and whatever it holds, even abc, is
    // saved as FF.
    type(Ac, "优先报告信息项设置编辑框", QStringLiteral("abc"));
    press("保存优先报告信息项按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A2102F,82000015,FF000000"});
    auto* enable = part<QCheckBox>(Ac, "开启优先报告选择框");
    EXPECT_FALSE(part<QWidget>(Ac, "优先报告信息项设置编辑框")->isEnabled());
    enable->click();
    EXPECT_TRUE(part<QWidget>(Ac, "优先报告信息项设置编辑框")->isEnabled());
    // Once switched on, abc is refused, and so are 20 and -1 below; 19 is sent as 13, its hex
    // form.
    press("保存优先报告信息项按钮");
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_TRUE(takeError());
    for (const char* refused : {"20", "-1"}) {
        type(Ac, "优先报告信息项设置编辑框", QString::fromUtf8(refused));
        press("保存优先报告信息项按钮");
        EXPECT_TRUE(takeSent().isEmpty()) << refused;
        EXPECT_TRUE(takeError()) << refused;
    }
    type(Ac, "优先报告信息项设置编辑框", QStringLiteral("19"));
    press("保存优先报告信息项按钮");
    EXPECT_EQ(takeSent(), QStringList{"09A2102F,82000015,13000000"});
    // FF read back shows None rather than a number.
    receive("09A2103F", "02000015", "FF000000");
    EXPECT_EQ(shown("优先报告信息项数值显示标签"), QStringLiteral("None"));
    receive("09A2103F", "02000015", "13000000");
    EXPECT_EQ(shown("优先报告信息项数值显示标签"), QStringLiteral("19"));
}

// Read replies show their value, and replies carrying the first words the saves send show Done;
// the one at 1A leaves its label as it was.
TEST_F(AcMeterWindowTest, SettingsRepliesShowValuesAndAcknowledgements) {
    struct Case {
        const char* word1;
        const char* word2;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"01000000", "000027DB", "固件版本值显示标签", "10203"},
        {"02000000", "05000000", "模块ID数值显示标签", "5"},
        {"82000000", "05000000", "模块ID数值显示标签", "Done"},
        {"02000004", "02580000", "通信周期数值显示标签", "600"},
        {"92000004", "02580000", "通信周期数值显示标签", "Done"},
        {"02000006", "3FC00000", "电压互感器倍率数值显示标签", "1.5"},
        {"0200000A", "42200000", "电流互感器倍率数值显示标签", "40"},
        {"B200000A", "42200000", "电流互感器倍率数值显示标签", "Done"},
        {"0200001A", "04FF05FF", "状态_反馈显示标签1", "04FF05FF"},
        {"B200001A", "FFFFFFFF", "状态_反馈显示标签1", "04FF05FF"},  // acknowledged silently
        {"02000026", "FFFFFFFF", "状态_反馈显示标签4", "FFFFFFFF"},
        {"B2000016", "FFFFFFFF", "读写_主动上报信息状态_反馈显示标签", "Done"},
        {"02000005", "01000000", "模块ID数值显示标签", "Done"},  // no register at 5
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word1);
        receive("09A2103F", test.word1, test.word2);
        EXPECT_EQ(shown(test.label), QString::fromUtf8(test.text));
    }
}

TEST_F(AcMeterWindowTest, ReportListIsWrittenAndReadAsFiveRegisters) {
    part<QCheckBox>(Ac, "电压_主动上报_选择框")->click();
    part<QCheckBox>(Ac, "频率_主动上报_选择框")->click();
    press("保存主动报告信息项按钮");
    // Saving writes all five registers, 16 to 26 in steps of 4: the first carries the ticked items
    // and the other four FFFFFFFF, while the status label waits.
    EXPECT_EQ(takeSent(), (QStringList{"09A2102F,B2000016,FF01FF03", "09A2102F,B200001A,FFFFFFFF",
                                       "09A2102F,B200001E,FFFFFFFF", "09A2102F,B2000022,FFFFFFFF",
                                       "09A2102F,B2000026,FFFFFFFF"}));
    EXPECT_EQ(shown("读写_主动上报信息状态_反馈显示标签"), WaitText);

    // This reply comes before the read is pressed, and after the press the second status label is
    // expected to show *.
    receive("09A2103F", "0200001E", "01020304");
    press("读主动报告信息项按钮");
    EXPECT_EQ(takeSent(), (QStringList{"09A2102F,02000016,00000000", "09A2102F,0200001A,00000000",
                                       "09A2102F,0200001E,00000000", "09A2102F,02000022,00000000",
                                       "09A2102F,02000026,00000000"}));
    EXPECT_EQ(shown("状态_反馈显示标签2"), QStringLiteral("*"));
    // The read-back boxes follow the first register's word: this one ticks power, current and
    // frequency but not voltage, and the next ticks voltage but neither power nor frequency.
    receive("09A2103F", "02000016", "00FF0203");
    EXPECT_EQ(shown("读写_主动上报信息状态_反馈显示标签"), QStringLiteral("Done"));
    EXPECT_TRUE(ticked("有功功率_主动上报_读回状态_选择框"));
    EXPECT_FALSE(ticked("电压_主动上报_读回状态_选择框"));
    EXPECT_TRUE(ticked("电流_主动上报_读回状态_选择框"));
    EXPECT_TRUE(ticked("频率_主动上报_读回状态_选择框"));
    receive("09A2103F", "02000016", "FF01FFFF");
    EXPECT_FALSE(ticked("有功功率_主动上报_读回状态_选择框"));
    EXPECT_TRUE(ticked("电压_主动上报_读回状态_选择框"));
    EXPECT_FALSE(ticked("频率_主动上报_读回状态_选择框"));
}

TEST_F(AcMeterWindowTest, EnergyMarksOutliveTheWindow) {
    receive("09A21030", "33000034", "00002710");  // reverse raw 100.00
    closeWindow(Ac);
    open(Ac);
    // The raw reverse value received before the window closed is still waiting when it reopens, so
    // this multiplier completes it: 100.00 x 1.0.
    receive("09A21030", "3300002C", "3F800000");
    EXPECT_EQ(shown("表号0_反向有功总电能数值标签"), QStringLiteral("100.000"));
}

}  // namespace
}  // namespace bms
