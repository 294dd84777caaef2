#pragma once

// CellChartWindow: the cell voltages of the BIC the cell page shows, as bars with lines at the
// lowest, highest and mean voltage. It follows the page as the engineer pages between BICs.

#include <QWidget>

#include "trends/cell_chart_model.h"

class QBarSet;

namespace bms {

class CellChartPlot;
class LiveTelemetry;

class CellChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit CellChartWindow(LiveTelemetry& telemetry, QWidget* parent = nullptr);

    const CellChart& chart() const { return chart_; }
    // The bar sets: plain cells, balancing cells; each cell has its value in one of them.
    const QBarSet& plainBars() const;
    const QBarSet& balancingBars() const;
    // The category labels: the cell number, "*" after a masked cell's.
    QStringList categories() const;

private:
    void redraw();

    LiveTelemetry& telemetry_;
    CellChart chart_;
    CellChartPlot* plot_;
};

}  // namespace bms
