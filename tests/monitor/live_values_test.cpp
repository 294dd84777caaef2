// Old values look old: the running pages' live values on a test clock, through the real
// receive path. A value not refreshed within twice its poll period (at least 5 s) is drawn
// stale with its text and colour words unchanged and its age in the tooltip, and is fresh again
// with the next frame; the summary is stale at once while cell reading holds the status poll
// back; "*" is no value and never stale.

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <vector>

#include "controls/colours.h"
#include "controls/live_values.h"
#include "core/session.h"
#include "support/main_window_fixture.h"
#include "ui/snapshot.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Every frame of the summary, with values that show in every label.
struct Frame {
    const char* id;
    const char* word1;
    const char* word2;
};
constexpr Frame kSummary[] = {
    {"09A10001", "42C80000", "43C80000"}, {"09A10002", "42C80000", "43960000"},
    {"09A10003", "C1200000", "43C80000"}, {"09A10004", "83E80D0C", "0CE41914"},
    {"09A10005", "81011A19", "18403C37"}, {"09A10006", "41200000", "41A00000"},
};

class LiveValuesTest : public MainWindowTest {
protected:
    LiveValuesTest() {
        window.liveValueRules().nowMs = [this] { return nowMs; };
        control<QRadioButton>("英文单选框")->setChecked(true);
    }

    void receive(const char* id, const char* word1, const char* word2) {
        window.gateway().dispatchLine(QByteArray("T,00000001,7,") + id + ',' + word1 + ',' + word2 +
                                      ",\r\n");
    }
    void receive(const Frame& frame) { receive(frame.id, frame.word1, frame.word2); }
    void receiveSummary() {
        for (const Frame& frame : kSummary) receive(frame);
    }
    // Moves the clock on and lets the main window's tracker look at the ages.
    void pass(qint64 ms) {
        nowMs += ms;
        window.liveValues().check();
    }
    bool stale(const char* name) {
        return control<QWidget>(name)->property(LiveValues::kStaleProperty).toBool();
    }
    bool faded(const char* name) {
        return qobject_cast<QGraphicsOpacityEffect*>(control<QWidget>(name)->graphicsEffect());
    }
    void startCellReading() {
        markConnected();
        receive("09A10101", "04FFFFFF", "FFFFFFFF");
        control<QCheckBox>("读取单体信息选择框")->setChecked(true);
    }

    qint64 nowMs = 1'000'000;
};

TEST_F(LiveValuesTest, AValueTurnsStaleAfterTwiceItsPollAtLeastFiveSecondsAndFreshOnNewData) {
    struct Case {
        int pollMs;
        qint64 lastFreshMs;
    };
    for (const Case& c : {Case{0, 5000}, Case{1000, 5000}, Case{3000, 6000}}) {
        SCOPED_TRACE(c.pollMs);
        window.session().communicationTimer().setPeriod(c.pollMs);
        receive(kSummary[2]);
        const QString shown = text("总电压标签");
        const auto blink =
            colourOf(control<QWidget>("参数标定界面实时电流值标签"), ColourRole::Background);

        pass(c.lastFreshMs);
        EXPECT_FALSE(stale("总电压标签"));
        EXPECT_FALSE(faded("总电压标签"));
        pass(1);
        EXPECT_TRUE(stale("总电压标签"));
        EXPECT_TRUE(faded("总电压标签"));
        EXPECT_TRUE(stale("参数标定界面实时电流值标签"));
        EXPECT_EQ(text("总电压标签"), shown);
        EXPECT_EQ(colourOf(control<QWidget>("参数标定界面实时电流值标签"), ColourRole::Background),
                  blink);
        EXPECT_EQ(control<QWidget>("总电压标签")->toolTip(),
                  QStringLiteral("Not refreshed for %1 s").arg((c.lastFreshMs + 1) / 1000));

        // The next frame makes it fresh at once, without waiting for the tracker's timer.
        nowMs += 1;
        receive(kSummary[2]);
        EXPECT_FALSE(stale("总电压标签"));
        EXPECT_FALSE(faded("总电压标签"));
        EXPECT_EQ(control<QWidget>("总电压标签")->toolTip(), QString());
    }
    window.session().communicationTimer().setPeriod(0);
}

TEST_F(LiveValuesTest, TheTooltipCountsTheAgeInTheDisplayLanguage) {
    receive(kSummary[3]);
    pass(7400);
    EXPECT_EQ(control<QWidget>("电量标签")->toolTip(), QStringLiteral("Not refreshed for 7 s"));
    control<QRadioButton>("简体中文单选框")->setChecked(true);
    pass(1000);
    EXPECT_EQ(control<QWidget>("电量标签")->toolTip(), QStringLiteral("已 8 秒未刷新"));
}

// Each frame refreshes the controls it fills and no others.
TEST_F(LiveValuesTest, EachFrameKeepsItsOwnControlsFresh) {
    struct Case {
        Frame frame;
        std::vector<const char*> refreshed;
    };
    const Case cases[] = {
        {kSummary[0], {"充电控制标签", "最高充电电压标签"}},
        {kSummary[1], {"放电控制标签", "最低放电电压标签"}},
        {kSummary[2],
         {"总电压标签", "电流标签", "功率标签", "参数标定界面实时总电压值标签",
          "直流充电界面电池组当前功率显示值标签"}},
        {kSummary[3],
         {"分压继电器指示灯", "电量标签", "电量进度条", "最高单体电压标签", "最低单体温度标签"}},
        {kSummary[4],
         {"管理器主机温度标签", "低压供电12V值显示标签", "充放电预计时间标签", "BIC通信故障指示灯",
          "其他预警指示灯"}},
        {kSummary[5], {"对外报告充电剩余容量显示标签", "对外报告放电剩余容量显示标签"}},
    };
    std::vector<const char*> all;
    for (const Case& c : cases) all.insert(all.end(), c.refreshed.begin(), c.refreshed.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.id);
        receiveSummary();
        pass(5001);
        for (const char* name : all) EXPECT_TRUE(stale(name)) << name;
        receive(c.frame);
        for (const char* name : all) {
            const bool own =
                std::find(c.refreshed.begin(), c.refreshed.end(), name) != c.refreshed.end();
            EXPECT_EQ(stale(name), !own) << name;
        }
    }
}

// Reads on demand are no live values: they are not watched at all.
TEST_F(LiveValuesTest, OnDemandReadsAreNotWatched) {
    receive("09A10013", "00000102", "FFFFFFFF");
    pass(60000);
    EXPECT_FALSE(
        control<QWidget>("BMC主机版本显示")->property(LiveValues::kStaleProperty).isValid());
    EXPECT_FALSE(faded("BMC主机版本显示"));
}

TEST_F(LiveValuesTest, CellsAgeByTheirMessagesAndTheSummaryIsStaleAtOnceWhileCellsAreRead) {
    receiveSummary();
    startCellReading();
    ASSERT_TRUE(window.session().statusPollHeldBack());
    window.liveValues().check();
    for (const char* name : {"总电压标签", "电量标签", "最高单体电压标签", "BIC通信故障指示灯"})
        EXPECT_TRUE(stale(name)) << name;
    EXPECT_EQ(control<QWidget>("总电压标签")->toolTip(),
              QStringLiteral("Not refreshed for 0 s: the summary is not polled while cells are "
                             "read"));

    // Message 1 and the voltages of cells 1 to 4 of BIC 1.
    receive("09A11101", "10080000", "1A008000");
    receive("09A11201", "0CE40CE5", "0CE60CE7");
    EXPECT_FALSE(stale("单体1电压标签"));
    EXPECT_FALSE(stale("单体1平衡标签"));
    EXPECT_FALSE(stale("实时返回的BIC电路温度标签"));

    // Another page of the main window: the cells are no longer asked for and age, and the
    // status poll goes out again.
    control<QTabWidget>("总选择夹")->setCurrentIndex(2);
    EXPECT_FALSE(window.session().statusPollHeldBack());
    pass(5001);
    EXPECT_TRUE(stale("单体1电压标签"));
    EXPECT_TRUE(stale("单体1平衡标签"));
    receive(kSummary[2]);
    EXPECT_FALSE(stale("总电压标签"));
    EXPECT_TRUE(stale("电量标签"));  // its frame has not come again
}

// "*" is no value: after Stop the cleared labels are not stale, while those that keep their
// values (the charge voltage limit) are.
TEST_F(LiveValuesTest, AClearedValueIsNeverStale) {
    receiveSummary();
    markConnected();
    control<QAbstractButton>("通信按钮")->click();  // Stop
    ASSERT_EQ(text("总电压标签"), QStringLiteral("*"));
    pass(10000);
    EXPECT_FALSE(stale("总电压标签"));
    EXPECT_FALSE(faded("总电压标签"));
    EXPECT_TRUE(stale("最高充电电压标签"));
}

TEST_F(LiveValuesTest, SnapshotsSayWhichValuesAreStale) {
    receiveSummary();
    pass(5001);
    receive(kSummary[2]);
    const QJsonObject controls = snapshot(window)
                                     .object()[QStringLiteral("windows")]
                                     .toArray()
                                     .first()
                                     .toObject()[QStringLiteral("controls")]
                                     .toObject();
    const auto staleOf = [&](const char* name) -> QJsonValue {
        return controls.value(QString::fromUtf8(name)).toObject().value(QStringLiteral("stale"));
    };
    EXPECT_EQ(staleOf("电量标签"), QJsonValue(true));
    EXPECT_EQ(staleOf("总电压标签"), QJsonValue(false));
    EXPECT_TRUE(staleOf("通信按钮").isUndefined());  // no live value
}

}  // namespace
}  // namespace bms
