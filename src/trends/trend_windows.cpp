/*
 * Creates one trend feed, parented to the main widget so it lives on while windows close. It
 * registers factories for the trends and cell chart windows, and every trends window built shares
 * that one feed.
 */
#include "trends/trend_windows.h"

#include <QWidget>

#include "controls/window_registry.h"
#include "core/main_context.h"
#include "trends/cell_chart_window.h"
#include "trends/trend_feed.h"
#include "trends/trends_window.h"

namespace bms {

void installTrendWindows(MainContext& main) {
    auto* feed = new TrendFeed(main.telemetry(), main.session(), &main.widget());
    main.windows().setFactory(WindowId::Trends, [feed] { return new TrendsWindow(*feed); });
    main.windows().setFactory(WindowId::CellChart,
                              [&main] { return new CellChartWindow(main.telemetry()); });
}

}  // namespace bms
