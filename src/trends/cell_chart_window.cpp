#include "trends/cell_chart_window.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/live_telemetry.h"

namespace bms {
namespace {

QLineSeries* levelLine(QChart* chart, const QString& name, Qt::GlobalColor colour) {
    auto* line = new QLineSeries(chart);
    line->setName(name);
    line->setPen(QPen(colour, 1.5, Qt::DashLine));
    chart->addSeries(line);
    return line;
}

}  // namespace

CellChartWindow::CellChartWindow(LiveTelemetry& telemetry, QWidget* parent)
    : QWidget(parent), telemetry_(telemetry) {
    setWindowTitle(QStringLiteral("单体电压图"));
    view_ = new QChart;
    bars_ = new QStackedBarSeries(view_);
    plain_ = new QBarSet(QStringLiteral("V"), bars_);
    plain_->setColor(QColor(128, 224, 0));
    balancing_ = new QBarSet(QStringLiteral("balancing"), bars_);
    balancing_->setColor(Qt::red);
    bars_->append(plain_);
    bars_->append(balancing_);
    view_->addSeries(bars_);
    min_ = levelLine(view_, QStringLiteral("min"), Qt::blue);
    max_ = levelLine(view_, QStringLiteral("max"), Qt::darkRed);
    mean_ = levelLine(view_, QStringLiteral("mean"), Qt::darkGray);

    cells_ = new QBarCategoryAxis(view_);
    volts_ = new QValueAxis(view_);
    volts_->setTitleText(QStringLiteral("V"));
    volts_->setLabelFormat(QStringLiteral("%.3f"));
    // The level lines span the bars on an axis of their own: bar k sits at k - 1.
    lineX_ = new QValueAxis(view_);
    lineX_->setVisible(false);
    view_->addAxis(cells_, Qt::AlignBottom);
    view_->addAxis(lineX_, Qt::AlignBottom);
    view_->addAxis(volts_, Qt::AlignLeft);
    bars_->attachAxis(cells_);
    bars_->attachAxis(volts_);
    for (QLineSeries* line : {min_, max_, mean_}) {
        line->attachAxis(lineX_);
        line->attachAxis(volts_);
    }

    auto* chartView = named<QChartView>("cellVoltageChart", view_);
    chartView->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartView);

    connect(&telemetry, &LiveTelemetry::viewedCellsChanged, this, &CellChartWindow::redraw);
    redraw();
}

QStringList CellChartWindow::categories() const {
    return cells_->categories();
}

void CellChartWindow::redraw() {
    chart_ = cellChartOf(telemetry_.viewedCells());
    view_->setTitle(chart_.bic > 0 ? QStringLiteral("BIC %1").arg(chart_.bic) : QString());
    QStringList categories;
    QList<qreal> plain;
    QList<qreal> balancing;
    for (const CellBar& bar : chart_.bars) {
        const bool masked = bar.kind == CellBar::Kind::Masked;
        categories << QString::number(bar.cell) + (masked ? QStringLiteral("*") : QString());
        plain << (bar.kind == CellBar::Kind::Plain ? bar.volts : 0.0);
        balancing << (bar.kind == CellBar::Kind::Balancing ? bar.volts : 0.0);
    }
    plain_->remove(0, plain_->count());
    balancing_->remove(0, balancing_->count());
    plain_->append(plain);
    balancing_->append(balancing);
    cells_->setCategories(categories);

    const double right = std::max<qsizetype>(1, chart_.bars.size()) - 0.5;
    lineX_->setRange(-0.5, right);
    const auto level = [right](QLineSeries* line, const std::optional<double>& volts) {
        if (volts)
            line->replace({QPointF(-0.5, *volts), QPointF(right, *volts)});
        else
            line->clear();
    };
    level(min_, chart_.minVolts);
    level(max_, chart_.maxVolts);
    level(mean_, chart_.meanVolts);
    if (chart_.minVolts && chart_.maxVolts) {
        // Bars start at the axis floor: a floor a little below the lowest cell shows the
        // differences between cells rather than their common height.
        const double margin = std::max((*chart_.maxVolts - *chart_.minVolts) * 0.5, 0.02);
        volts_->setRange(std::max(0.0, *chart_.minVolts - margin), *chart_.maxVolts + margin);
    }
}

}  // namespace bms
