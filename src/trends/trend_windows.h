#pragma once

// Installs the trend window and the cell chart window and the trend feed behind them, which
// the main window owns from here on.

namespace bms {

class MainContext;

void installTrendWindows(MainContext& main);

}  // namespace bms
