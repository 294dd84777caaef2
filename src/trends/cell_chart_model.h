#pragma once

// What the cell chart draws for the BIC the cell page shows: one bar per cell the BIC has,
// masked cells as masked (no value, as the page shows "*"), balancing cells marked, and the
// lowest, highest and mean voltage of the cells that show a value.

#include <optional>
#include <vector>

namespace bms {

struct BicCells;

struct CellBar {
    enum class Kind { Plain, Balancing, Masked };
    int cell = 0;
    Kind kind = Kind::Plain;
    double volts = 0;  // 0 for a masked cell
    friend bool operator==(const CellBar&, const CellBar&) = default;
};

struct CellChart {
    int bic = 0;  // 0: no BIC shown
    std::vector<CellBar> bars;
    std::optional<double> minVolts;
    std::optional<double> maxVolts;
    std::optional<double> meanVolts;
};

CellChart cellChartOf(const std::optional<BicCells>& cells);

}  // namespace bms
