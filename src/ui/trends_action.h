#pragma once

// "Trends…" in the main window's context menu opens the trend window.

namespace bms {

class MainWindow;

void installTrendsAction(MainWindow& main);

}  // namespace bms
