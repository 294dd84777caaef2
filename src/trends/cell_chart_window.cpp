/*
 * Shows a CellChartPlot in a chart view and redraws it whenever the viewed cells change. Each
 * redraw rebuilds the model with cellChartOf and keeps it in chart_, so chart() returns exactly
 * what is drawn.
 */
#include "trends/cell_chart_window.h"

#include <QChartView>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "core/live_telemetry.h"
#include "trends/cell_chart_plot.h"

namespace bms {

CellChartWindow::CellChartWindow(LiveTelemetry& telemetry, QWidget* parent)
    : QWidget(parent), telemetry_(telemetry), plot_(new CellChartPlot) {
    setWindowTitle(QStringLiteral("单体电压图"));
    // The view takes the plot as its chart, and it goes into the layout below.
    auto* chartView = named<QChartView>("cellVoltageChart", plot_);
    chartView->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartView);

    connect(&telemetry, &LiveTelemetry::viewedCellsChanged, this, &CellChartWindow::redraw);
    // Drawn once at construction, so the window shows the current cells before any change arrives.
    redraw();
}

const QBarSet& CellChartWindow::plainBars() const {
    return plot_->plainBars();
}

const QBarSet& CellChartWindow::balancingBars() const {
    return plot_->balancingBars();
}

QStringList CellChartWindow::categories() const {
    return plot_->categories();
}

void CellChartWindow::redraw() {
    chart_ = cellChartOf(telemetry_.viewedCells());
    plot_->draw(chart_);
}

}  // namespace bms
