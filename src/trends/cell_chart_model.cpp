/*
 * Builds the chart model from the cells of one BIC; with no cells, it returns an empty chart with
 * bic 0. Cells are numbered from 1 and read millivolts[cell - 1]. Masked cells get a bar with 0 V
 * and stay out of the lowest, highest and mean values. For example, 3301 mV, a masked cell and
 * 3299 mV give min 3.299, max 3.301 and mean 3.300; if every cell is masked, all three stay empty.
 */
#include "trends/cell_chart_model.h"

#include <algorithm>

#include "core/live_telemetry.h"

namespace bms {

CellChart cellChartOf(const std::optional<BicCells>& cells) {
    CellChart chart;
    if (!cells) return chart;
    chart.bic = cells->bic;
    double sum = 0;
    int shown = 0;
    for (int cell = 1; cell <= cells->cellCount; ++cell) {
        CellBar bar{cell};
        if (cells->masked(cell)) {
            bar.kind = CellBar::Kind::Masked;
        } else {
            bar.kind = cells->balancingOn(cell) ? CellBar::Kind::Balancing : CellBar::Kind::Plain;
            bar.volts = cells->millivolts[std::size_t(cell - 1)] / 1000.0;
            chart.minVolts = std::min(chart.minVolts.value_or(bar.volts), bar.volts);
            chart.maxVolts = std::max(chart.maxVolts.value_or(bar.volts), bar.volts);
            sum += bar.volts;
            ++shown;
        }
        chart.bars.push_back(bar);
    }
    if (shown > 0) chart.meanVolts = sum / shown;
    return chart;
}

}  // namespace bms
