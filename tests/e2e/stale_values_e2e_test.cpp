// Old values look old, against the simulated BMC over TCP: values that stop arriving are drawn
// stale with their text kept, and fresh again when data comes; while cell reading holds the
// status poll back, the summary is stale and the cells are not. The tool's clock for the ages
// runs ahead on demand, so that a test need not wait out the periods.

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include <algorithm>

#include "controls/live_values.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

class StaleValuesTest : public EndToEndTest {
protected:
    StaleValuesTest() {
        window.liveValueRules().nowMs = [this] {
            return QDeadlineTimer::current().deadline() + aheadMs;
        };
    }

    void connectToSimulator() {
        startSimulator({});
        useNetwork(1, simulator->serverPort());
        pressConnect();
        ASSERT_TRUE(waitFor([&] { return text("总电压标签") != QStringLiteral("*"); }));
        ASSERT_TRUE(waitFor([&] { return control<QCheckBox>("读取单体信息选择框")->isEnabled(); }));
    }
    bool stale(const char* name) {
        return control<QWidget>(name)->property(LiveValues::kStaleProperty).toBool();
    }
    // Every one of `names` drawn stale (or fresh) within `ms`.
    bool becomeStale(std::initializer_list<const char*> names, bool wanted = true, int ms = 8000) {
        return waitFor(
            [&] {
                return std::all_of(names.begin(), names.end(),
                                   [&](const char* name) { return stale(name) == wanted; });
            },
            ms);
    }

    qint64 aheadMs = 0;
};

TEST_F(StaleValuesTest, ValuesOfASilentLinkTurnStaleAndFreshAgainWhenDataComes) {
    connectToSimulator();
    const auto summary = {"总电压标签", "电量标签", "最高单体电压标签", "BIC通信故障指示灯"};
    EXPECT_TRUE(becomeStale(summary, false));

    simulator->setSilent(true);
    QTest::qWait(300);  // what was on its way has come
    const QString voltage = text("总电压标签");
    aheadMs = LiveValues::kShortestMaxAgeMs;
    ASSERT_TRUE(becomeStale(summary));
    EXPECT_EQ(text("总电压标签"), voltage);
    EXPECT_TRUE(control<QWidget>("总电压标签")->toolTip().startsWith(QStringLiteral("已 ")))
        << control<QWidget>("总电压标签")->toolTip().toStdString();

    simulator->setSilent(false);
    EXPECT_TRUE(becomeStale(summary, false));
    EXPECT_EQ(control<QWidget>("总电压标签")->toolTip(), QString());
}

TEST_F(StaleValuesTest, TheSummaryIsStaleWhileCellReadingRunsAndTheCellsAreNot) {
    connectToSimulator();
    control<QCheckBox>("读取单体信息选择框")->click();
    // At once, long before the shortest period has passed.
    ASSERT_TRUE(becomeStale({"总电压标签", "电流标签", "电量标签", "最高单体电压标签"}, true,
                            2 * LiveValues::kCheckMs));
    EXPECT_NE(text("总电压标签"), QStringLiteral("*"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^已 \\d+ 秒未刷新：读取单体信息时不查询汇总数据$"))
            .match(control<QWidget>("总电压标签")->toolTip())
            .hasMatch())
        << control<QWidget>("总电压标签")->toolTip().toStdString();
    ASSERT_TRUE(waitFor([&] { return text("单体1电压标签") != QStringLiteral("*"); }));

    // Two cell requests later the summary is still stale and the cells are fresh.
    QTest::qWait(2000);
    EXPECT_TRUE(stale("总电压标签"));
    EXPECT_FALSE(stale("单体1电压标签"));
    EXPECT_FALSE(stale("温度1标签"));

    // Cell reading off: the status poll and the summary come back.
    control<QCheckBox>("读取单体信息选择框")->click();
    EXPECT_TRUE(becomeStale({"总电压标签", "电流标签", "电量标签", "最高单体电压标签"}, false));
}

}  // namespace
}  // namespace bms::test
