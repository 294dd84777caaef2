/*
 * Draws a CellChart with Qt Charts. A stacked bar series holds two sets, plain and balancing, and
 * draw() puts each cell's voltage in one set and 0 in the other, so every cell shows one coloured
 * bar, and a masked cell shows none. Three dashed line series sit on a hidden value axis that runs
 * from -0.5 to n - 0.5, so they span the bar categories. cellChartImage renders the same chart off
 * screen, and applyCellChartLanguage relabels the live charts.
 */
#include "trends/cell_chart_plot.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace bms {
namespace {

// The chart is the line's parent and also takes it as a series.
QLineSeries* levelLine(QChart* chart, Qt::GlobalColor colour) {
    auto* line = new QLineSeries(chart);
    line->setPen(QPen(colour, 1.5, Qt::DashLine));
    chart->addSeries(line);
    return line;
}

}  // namespace

CellChartPlot::CellChartPlot() {
    bars_ = new QStackedBarSeries(this);
    plain_ = new QBarSet(QString(), bars_);
    plain_->setColor(QColor(128, 224, 0));
    balancing_ = new QBarSet(QString(), bars_);
    balancing_->setColor(Qt::red);
    bars_->append(plain_);
    bars_->append(balancing_);
    addSeries(bars_);
    min_ = levelLine(this, Qt::blue);
    max_ = levelLine(this, Qt::darkRed);
    mean_ = levelLine(this, Qt::darkGray);
    // Called only after the sets and lines exist, because it labels them.
    setLanguage(Language::Chinese);

    cells_ = new QBarCategoryAxis(this);
    volts_ = new QValueAxis(this);
    volts_->setTitleText(QStringLiteral("V"));
    volts_->setLabelFormat(QStringLiteral("%.3f"));
    // The level lines span the bars on an axis of their own: bar k sits at k - 1.
    lineX_ = new QValueAxis(this);
    lineX_->setVisible(false);
    addAxis(cells_, Qt::AlignBottom);
    addAxis(lineX_, Qt::AlignBottom);
    addAxis(volts_, Qt::AlignLeft);
    // Each axis is added to the chart above before any series attaches to it.
    bars_->attachAxis(cells_);
    bars_->attachAxis(volts_);
    for (QLineSeries* line : {min_, max_, mean_}) {
        line->attachAxis(lineX_);
        line->attachAxis(volts_);
    }
}

void CellChartPlot::setLanguage(Language language) {
    const bool chinese = language == Language::Chinese;
    plain_->setLabel(chinese ? QStringLiteral("电压") : QStringLiteral("V"));
    balancing_->setLabel(chinese ? QStringLiteral("均衡") : QStringLiteral("balancing"));
    min_->setName(chinese ? QStringLiteral("最低") : QStringLiteral("min"));
    max_->setName(chinese ? QStringLiteral("最高") : QStringLiteral("max"));
    mean_->setName(chinese ? QStringLiteral("平均") : QStringLiteral("mean"));
}

QStringList CellChartPlot::categories() const {
    return cells_->categories();
}

void CellChartPlot::draw(const CellChart& chart) {
    setTitle(chart.bic > 0 ? QStringLiteral("BIC %1").arg(chart.bic) : QString());
    QStringList categories;
    QList<qreal> plain;
    QList<qreal> balancing;
    for (const CellBar& bar : chart.bars) {
        const bool masked = bar.kind == CellBar::Kind::Masked;
        categories << QString::number(bar.cell) + (masked ? QStringLiteral("*") : QString());
        plain << (bar.kind == CellBar::Kind::Plain ? bar.volts : 0.0);
        balancing << (bar.kind == CellBar::Kind::Balancing ? bar.volts : 0.0);
    }
    // The old values are cleared first, because the number of cells can change from one BIC to the
    // next.
    plain_->remove(0, plain_->count());
    balancing_->remove(0, balancing_->count());
    plain_->append(plain);
    balancing_->append(balancing);
    cells_->setCategories(categories);

    // With 12 bars, right is 11.5. With no bars it is 0.5, so the hidden axis still has a
    // non-empty range.
    const double right = std::max<qsizetype>(1, chart.bars.size()) - 0.5;
    lineX_->setRange(-0.5, right);
    // An empty value clears its line rather than leaving the previous BIC's level.
    const auto level = [right](QLineSeries* line, const std::optional<double>& volts) {
        if (volts)
            line->replace({QPointF(-0.5, *volts), QPointF(right, *volts)});
        else
            line->clear();
    };
    level(min_, chart.minVolts);
    level(max_, chart.maxVolts);
    level(mean_, chart.meanVolts);
    // If there is no lowest or highest value (no BIC, or every cell masked), the axis keeps its
    // previous range.
    if (chart.minVolts && chart.maxVolts) {
        // Bars start at the axis floor: a floor a little below the lowest cell shows the
        // differences between cells rather than their common height.
        const double margin = std::max((*chart.maxVolts - *chart.minVolts) * 0.5, 0.02);
        // With a lowest of 3.20 and a highest of 3.30, the margin is 0.05 and the axis runs
        // 3.15..3.35. With equal cells at 3.3, the margin is 0.02 and it runs 3.28..3.32. The
        // floor never drops below 0.
        volts_->setRange(std::max(0.0, *chart.minVolts - margin), *chart.maxVolts + margin);
    }
}

// A scene of its own lays the chart out at once, with no view and no event loop.
QImage cellChartImage(const CellChart& chart, QSize size, Language language) {
    // The scene owns the plot once it is added, and deletes it when the function returns.
    QGraphicsScene scene;
    auto* plot = new CellChartPlot;
    scene.addItem(plot);
    // Without animation, the single render shows the final values rather than a frame of a
    // transition.
    plot->setAnimationOptions(QChart::NoAnimation);
    plot->setLanguage(language);
    plot->draw(chart);
    plot->setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // The image's pixels start out undefined, so the white fill gives the ground.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter);
    return image;
}

// findChildren searches every level under the window; qobject_cast skips views that hold other
// kinds of chart.
void applyCellChartLanguage(QWidget* window, Language language) {
    for (QChartView* view : window->findChildren<QChartView*>())
        if (auto* plot = qobject_cast<CellChartPlot*>(view->chart())) plot->setLanguage(language);
}

}  // namespace bms
