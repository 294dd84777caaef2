// The trend window through the real receive path: what each plot draws from a sequence of
// summary frames, the span that limits it, and what the plots show while values are missing.

#include <QComboBox>
#include <QLineSeries>
#include <QTest>

#include "trends/trends_fixture.h"

namespace bms {
namespace {

using test::TrendsTest;

QList<QPointF> pointsOf(const TrendsWindow& window, TrendsWindow::Plot plot) {
    return window.series(plot).points();
}

double at(const QDateTime& time) {
    return double(time.toMSecsSinceEpoch());
}

TEST_F(TrendsTest, EachPackPowerFrameAddsOneSampleWithTheLatestSocAndSpread) {
    const QDateTime start = now;
    // Before any 09A10004 the voltage and current plot, the SOC and spread do not.
    receivePower("400.5", "-12.25");
    now = now.addSecs(1);
    receiveExtremes(655, 3350, 3310);
    // A frame of the extremes alone adds no sample.
    ASSERT_EQ(feed().model().points(TrendQuantity::PackVoltage).size(), 1);
    receivePower("401", "20");
    now = now.addSecs(1);
    receiveExtremes(1000, 3400, 3398);
    receivePower("402.25", "0");

    const TrendsWindow& shown = *trends();
    const QDateTime t1 = start.addSecs(1);
    const QDateTime t2 = start.addSecs(2);
    EXPECT_EQ(pointsOf(shown, TrendsWindow::PackVoltage),
              (QList<QPointF>{{at(start), 400.5}, {at(t1), 401.0}, {at(t2), 402.25}}));
    EXPECT_EQ(pointsOf(shown, TrendsWindow::PackCurrent),
              (QList<QPointF>{{at(start), -12.25}, {at(t1), 20.0}, {at(t2), 0.0}}));
    EXPECT_EQ(pointsOf(shown, TrendsWindow::StateOfCharge),
              (QList<QPointF>{{at(t1), 65.5}, {at(t2), 100.0}}));
    EXPECT_EQ(pointsOf(shown, TrendsWindow::CellSpread),
              (QList<QPointF>{{at(t1), 40.0}, {at(t2), 2.0}}));
}

TEST_F(TrendsTest, TheSpanKeepsTheLastMinutesAndAShorterSpanDropsOlderSamplesAtOnce) {
    EXPECT_EQ(feed().model().spanSeconds(), 600);  // ten minutes unless chosen otherwise
    EXPECT_EQ(trendControls().get<QComboBox>("trendSpanCombo")->currentText(),
              QStringLiteral("10 min"));

    // One sample a minute for 15 minutes: the last ten minutes and the sample on the edge stay.
    for (int minute = 0; minute <= 15; ++minute) {
        receivePower(qPrintable(QString::number(300 + minute)), "1");
        now = now.addSecs(60);
    }
    QList<QPointF> voltages = pointsOf(*trends(), TrendsWindow::PackVoltage);
    ASSERT_EQ(voltages.size(), 11);
    EXPECT_EQ(voltages.first().y(), 305.0);
    EXPECT_EQ(voltages.last().y(), 315.0);

    // 1 minute: the newest sample and the one a minute before it.
    trendControls().get<QComboBox>("trendSpanCombo")->setCurrentIndex(0);
    voltages = pointsOf(*trends(), TrendsWindow::PackVoltage);
    EXPECT_EQ(voltages, (QList<QPointF>{{voltages.first().x(), 314.0},
                                        {voltages.first().x() + 60000, 315.0}}));
}

// A burst is drawn at most once per kRedrawMs of sample time; its last samples show that long
// after they came, without a sample after them.
TEST_F(TrendsTest, ABurstIsDrawnOncePerRedrawPeriodAndItsLastSamplesShortlyAfter) {
    const TrendsWindow& shown = *trends();
    const auto newestDrawn = [&] { return pointsOf(shown, TrendsWindow::PackVoltage).last().y(); };
    receivePower("400", "1");
    ASSERT_EQ(newestDrawn(), 400.0);  // the first at once
    for (int sample = 1; sample <= 10; ++sample) {
        now = now.addMSecs(10);
        receivePower(qPrintable(QString::number(400 + sample)), "1");
    }
    EXPECT_EQ(newestDrawn(), 400.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return newestDrawn() == 410.0; }, 5000));

    // A sample kRedrawMs after the last one drawn shows at once.
    now = now.addMSecs(TrendsWindow::kRedrawMs);
    receivePower("420", "1");
    EXPECT_EQ(newestDrawn(), 420.0);
}

// The trend goes on while the window is closed: reopened, it shows what came meanwhile.
TEST_F(TrendsTest, TheTrendOutlivesTheWindow) {
    receivePower("400", "1");
    closeTrends();
    now = now.addSecs(1);
    receivePower("401", "1");
    EXPECT_EQ(pointsOf(*trends(), TrendsWindow::PackVoltage).size(), 2);
}

}  // namespace
}  // namespace bms
