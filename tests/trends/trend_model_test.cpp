// The trend window through the real receive path: what each plot draws from a sequence of
// summary frames, the span that limits it, what the plots show while values are missing, the
// gaps in the data and where the history starts.

#include <QComboBox>
#include <QLineSeries>
#include <QTest>

#include "core/session.h"
#include "trends/trends_fixture.h"

namespace bms {
namespace {

using test::TrendsTest;

QList<QPointF> pointsOf(const TrendsWindow& window, TrendsWindow::Plot plot) {
    QList<QPointF> points;
    for (const QList<QPointF>& line : window.lines(plot)) points.append(line);
    return points;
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

// Samples further apart than twice the slowest status poll have a gap between them, in every
// plot; samples just that far apart are joined.
TEST_F(TrendsTest, AGapInTheDataIsDrawnAsAGap) {
    const QDateTime start = now;
    for (const qint64 ms :
         {qint64(0), qint64(1000), 1000 + TrendModel::kGapMs, 1000 + 2 * TrendModel::kGapMs + 1}) {
        now = start.addMSecs(ms);
        receiveExtremes(500, 3350, 3300);
        receivePower("400", "1");
    }
    const double t0 = at(start);
    const double gapAt = t0 + 1000 + 2 * TrendModel::kGapMs + 1;
    const TrendsWindow& shown = *trends();
    for (const TrendsWindow::Plot plot : {TrendsWindow::PackVoltage, TrendsWindow::CellSpread}) {
        SCOPED_TRACE(plot);
        const QList<QList<QPointF>> lines = shown.lines(plot);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].size(), 3);
        EXPECT_EQ(lines[0].last().x(), t0 + 1000 + TrendModel::kGapMs);
        EXPECT_EQ(lines[1].size(), 1);
        EXPECT_EQ(lines[1].first().x(), gapAt);
    }
}

// The engineer's Start begins a new history; a link that was lost and opens again goes on
// after a gap, however soon it came back.
TEST_F(TrendsTest, TheTrendStartsWhenALinkIsOpenedAndGoesOnAfterALoss) {
    Session& session = window.session();
    receivePower("390", "1");
    emit session.connectPressed();  // Stop
    emit session.connectPressed();  // Start
    emit session.opened();
    EXPECT_TRUE(trends()->lines(TrendsWindow::PackVoltage).isEmpty());

    now = now.addSecs(1);
    receivePower("400", "1");
    emit session.connectPressed();  // the link is lost
    emit session.lost();
    emit session.opened();  // and opens again
    now = now.addSecs(1);
    receivePower("401", "1");
    EXPECT_EQ(trends()->lines(TrendsWindow::PackVoltage),
              (QList<QList<QPointF>>{{{at(now.addSecs(-1)), 400.0}}, {{at(now), 401.0}}}));
}

class TrendHistoryStartTest : public test::MainWindowTest {};

// The history is kept from the first frame on, not from when the window first opens.
TEST_F(TrendHistoryStartTest, TheTrendHoldsWhatCameBeforeItsWindowFirstOpened) {
    TrendFeed* feed = window.findChild<TrendFeed*>();
    ASSERT_NE(feed, nullptr);
    ASSERT_FALSE(window.windows().exists(WindowId::Trends));
    const QDateTime start(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    QDateTime now = start;
    feed->setClock([&now] { return now; });
    for (const char* volts : {"43C80000", "43C88000"}) {
        dispatch(QByteArray("T,00000001,7,09A10003,3F800000,") + volts + ",\r\n");
        now = now.addSecs(1);
    }
    auto* trends = qobject_cast<TrendsWindow*>(window.windows().open(WindowId::Trends));
    EXPECT_EQ(trends->lines(TrendsWindow::PackVoltage),
              (QList<QList<QPointF>>{{{at(start), 400.0}, {at(start.addSecs(1)), 401.0}}}));
}

}  // namespace
}  // namespace bms
