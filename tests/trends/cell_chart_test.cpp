// The cell chart through the real cell page: the bars, level lines, masked and balancing cells
// of the BIC the page shows, following the page as it pages and clears.

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>

#include "trends/cell_chart_plot.h"
#include "trends/trends_fixture.h"

namespace bms {
namespace {

using test::controlText;
using test::TrendsTest;
using Kind = CellBar::Kind;

class CellChartTest : public TrendsTest {
protected:
    // Message 1: `cells` cells, 8 sensors, balancing bits, and a voltage mask.
    void reportBic(int bic, int cells, quint16 balancing, quint16 voltageMask) {
        receiveCell(1, bic, hex2(cells) + QStringLiteral("08") + hex4(balancing),
                    QStringLiteral("1900") + hex4(0x8000 | voltageMask));
    }
    // Cells 1 to 16 at base + k mV.
    void receiveVoltages(int bic, int base) {
        for (int message = 2; message <= 5; ++message) {
            const int first = (message - 2) * 4 + 1;
            receiveCell(message, bic, hex4(base + first) + hex4(base + first + 1),
                        hex4(base + first + 2) + hex4(base + first + 3));
        }
    }
    // The legend's words of the open chart window: bar sets, then level lines.
    QStringList legend() {
        auto* view =
            window.windows().find(WindowId::CellChart)->findChild<QChartView*>("cellVoltageChart");
        QStringList words;
        for (QAbstractSeries* series : view->chart()->series()) {
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
                for (const QBarSet* set : bars->barSets()) words << set->label();
            else
                words << series->name();
        }
        return words;
    }
    QList<qreal> values(const QBarSet& set) {
        QList<qreal> result;
        for (int i = 0; i < set.count(); ++i) result << set.at(i);
        return result;
    }
};

TEST_F(CellChartTest, BarsLinesMaskedAndBalancingCellsOfTheShownBic) {
    CellChartWindow* chart = cellChart();
    EXPECT_EQ(chart->chart().bic, 0);  // nothing read yet
    EXPECT_TRUE(chart->chart().bars.empty());

    startCellReading(3);
    // Four cells: cell 2 masked, cell 3 balancing.
    reportBic(1, 4, 0b0100, 0b0010);
    receiveVoltages(1, 3300);

    const CellChart& shown = chart->chart();
    EXPECT_EQ(shown.bic, 1);
    EXPECT_EQ(shown.bars, (std::vector<CellBar>{{1, Kind::Plain, 3.301},
                                                {2, Kind::Masked, 0},
                                                {3, Kind::Balancing, 3.303},
                                                {4, Kind::Plain, 3.304}}));
    // The masked cell counts in none of the lines.
    EXPECT_DOUBLE_EQ(*shown.minVolts, 3.301);
    EXPECT_DOUBLE_EQ(*shown.maxVolts, 3.304);
    EXPECT_NEAR(*shown.meanVolts, (3.301 + 3.303 + 3.304) / 3, 1e-9);
    EXPECT_EQ(chart->categories(), (QStringList{"1", "2*", "3", "4"}));
    EXPECT_EQ(values(chart->plainBars()), (QList<qreal>{3.301, 0, 0, 3.304}));
    EXPECT_EQ(values(chart->balancingBars()), (QList<qreal>{0, 0, 3.303, 0}));

    // "*" shows the masked cell once: so does the chart.
    control<QPushButton>("临时查看一次被屏蔽的单体数据按钮")->click();
    EXPECT_EQ(chart->chart().bars[1], (CellBar{2, Kind::Plain, 3.302}));
}

TEST_F(CellChartTest, TheChartFollowsPagingAndClearsWithThePage) {
    CellChartWindow* chart = cellChart();
    startCellReading(3);
    reportBic(1, 16, 0, 0);
    receiveVoltages(1, 3300);
    ASSERT_EQ(chart->chart().bars.size(), 16u);

    control<QPushButton>("下一个BIC按钮")->click();
    // Answers of the BIC no longer viewed are not shown, on the page or the chart.
    receiveVoltages(1, 3000);
    EXPECT_DOUBLE_EQ(*chart->chart().minVolts, 3.301);
    reportBic(2, 12, 0, 0);
    receiveVoltages(2, 3500);
    EXPECT_EQ(chart->chart().bic, 2);
    EXPECT_EQ(chart->chart().bars.size(), 12u);
    EXPECT_DOUBLE_EQ(*chart->chart().maxVolts, 3.512);

    // Unticking reading clears the page: the chart shows nothing.
    control<QCheckBox>("读取单体信息选择框")->click();
    EXPECT_EQ(chart->chart().bic, 0);
    EXPECT_TRUE(chart->chart().bars.empty());
    EXPECT_FALSE(chart->chart().meanVolts.has_value());
    EXPECT_TRUE(chart->categories().isEmpty());
}

// The chart shows one BIC at a time: however many updates came, it holds one bar and category
// per cell and two points per level line, with the values of the last update. (Each update
// lays the chart out again, so a hundred of them stand for the hours of a long run.)
TEST_F(CellChartTest, ManyUpdatesKeepOneBarPerCellWithTheLastValues) {
    CellChartWindow* chart = cellChart();
    BicCells cells;
    cells.bic = 1;
    cells.cellCount = 16;
    cells.complete = true;
    for (int update = 0; update < 100; ++update) {
        for (int cell = 0; cell < cells.cellCount; ++cell)
            cells.millivolts[std::size_t(cell)] = 3000 + (update * 7 + cell * 13) % 500;
        cells.balancing = quint16(update);
        window.telemetry().setViewedCells(cells);
    }
    EXPECT_EQ(chart->categories().size(), 16);
    EXPECT_EQ(chart->plainBars().count(), 16);
    EXPECT_EQ(chart->balancingBars().count(), 16);
    for (int cell = 1; cell <= 16; ++cell) {
        const qreal volts = cells.millivolts[std::size_t(cell - 1)] / 1000.0;
        const bool balancing = cells.balancingOn(cell);
        EXPECT_EQ(chart->plainBars().at(cell - 1), balancing ? 0.0 : volts) << cell;
        EXPECT_EQ(chart->balancingBars().at(cell - 1), balancing ? volts : 0.0) << cell;
    }
    int levelLines = 0;
    for (QAbstractSeries* series :
         chart->findChild<QChartView*>(QStringLiteral("cellVoltageChart"))->chart()->series()) {
        if (const auto* line = qobject_cast<QLineSeries*>(series)) {
            EXPECT_EQ(line->count(), 2) << line->name().toStdString();
            ++levelLines;
        }
    }
    EXPECT_EQ(levelLines, 3);
}

TEST_F(CellChartTest, OpenedFromTheCellGroupAndPageOtherInEitherLanguage) {
    window.windows().closeAll();
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(text("cellChartButton"), QStringLiteral("Chart"));
    EXPECT_EQ(text("trendsButton"), QStringLiteral("Trends"));
    control<QPushButton>("cellChartButton")->click();
    ASSERT_TRUE(window.windows().exists(WindowId::CellChart));
    EXPECT_EQ(window.windows().find(WindowId::CellChart)->windowTitle(),
              QStringLiteral("Cell voltages"));
    EXPECT_EQ(legend(), (QStringList{"V", "balancing", "min", "max", "mean"}));
    control<QPushButton>("trendsButton")->click();
    ASSERT_TRUE(window.windows().exists(WindowId::Trends));
    EXPECT_EQ(window.windows().find(WindowId::Trends)->windowTitle(), QStringLiteral("Trends"));
    EXPECT_EQ(controlText(trendControls(), "recordingStartButton"),
              QStringLiteral("Start recording"));

    // An open window follows the switch back.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(controlText(trendControls(), "recordingStartButton"), QStringLiteral("开始记录"));
    EXPECT_EQ(text("cellChartButton"), QStringLiteral("图表"));
    EXPECT_EQ(legend(), (QStringList{"电压", "均衡", "最低", "最高", "平均"}));

    // The main window's context menu opens the trends too.
    window.windows().closeAll();
    QAction* action = window.findChild<QAction*>(QStringLiteral("openTrendsAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(window.actions().contains(action));
    action->trigger();
    EXPECT_TRUE(window.windows().exists(WindowId::Trends));
}

// A report draws each BIC's chart into an image with no window open: the bars must be there,
// each in its colour.
int pixelsOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

TEST(CellChartImage, DrawsTheBarsOfTheCellsOffscreen) {
    BicCells cells;
    cells.bic = 2;
    cells.cellCount = 3;
    cells.millivolts = {3300, 3310, 3305};
    const QColor plain(128, 224, 0);
    const QImage calm = cellChartImage(cellChartOf(cells), QSize(480, 240), Language::English);
    ASSERT_EQ(calm.size(), QSize(480, 240));
    // The legend shows a small red marker for balancing whatever the cells do.
    const int legendRed = pixelsOf(calm, Qt::red);
    EXPECT_GT(pixelsOf(calm, plain), 1000);

    cells.balancing = 0b010;
    const QImage balancing = cellChartImage(cellChartOf(cells), QSize(480, 240), Language::English);
    EXPECT_GT(pixelsOf(balancing, Qt::red), legendRed + 500);
    EXPECT_LT(pixelsOf(balancing, plain), pixelsOf(calm, plain));
}

}  // namespace
}  // namespace bms
