#pragma once

// The drawing of a cell chart: one bar per cell (balancing cells in red, masked cells without
// a bar and "*" after their number) and dashed lines at the lowest, highest and mean voltage.
// The cell chart window shows it live; a report draws it into an image, with no window open.

#include <QChart>
#include <QImage>

#include "controls/display_language.h"
#include "trends/cell_chart_model.h"

class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QStackedBarSeries;
class QValueAxis;

namespace bms {

class CellChartPlot : public QChart {
    Q_OBJECT
public:
    CellChartPlot();

    void draw(const CellChart& chart);
    // The legend's words in `language`.
    void setLanguage(Language language);

    // The bar sets: plain cells, balancing cells; each cell has its value in one of them.
    const QBarSet& plainBars() const { return *plain_; }
    const QBarSet& balancingBars() const { return *balancing_; }
    // The category labels: the cell number, "*" after a masked cell's.
    QStringList categories() const;

private:
    QStackedBarSeries* bars_ = nullptr;
    QBarSet* plain_ = nullptr;
    QBarSet* balancing_ = nullptr;
    QBarCategoryAxis* cells_ = nullptr;
    QValueAxis* lineX_ = nullptr;
    QValueAxis* volts_ = nullptr;
    QLineSeries* min_ = nullptr;
    QLineSeries* max_ = nullptr;
    QLineSeries* mean_ = nullptr;
};

// `chart` drawn into an image of `size` pixels on a white ground, its legend in `language`.
QImage cellChartImage(const CellChart& chart, QSize size, Language language);

// Every cell chart under `window` speaks `language`.
void applyCellChartLanguage(QWidget* window, Language language);

}  // namespace bms
