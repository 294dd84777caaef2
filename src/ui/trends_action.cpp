/*
 * Adds a "Trends…" action to the main window, with its caption passed through translated with the
 * main window's controls; triggering it asks the window registry to open the trend window.
 */
#include "ui/trends_action.h"

#include <QAction>

#include "controls/run_time_texts.h"
#include "controls/window_registry.h"
#include "ui/main_window.h"

namespace bms {

void installTrendsAction(MainWindow& main) {
    auto* action = new QAction(translated(QStringLiteral("Trends…"), main.controls()), &main);
    action->setObjectName(QStringLiteral("openTrendsAction"));
    QObject::connect(action, &QAction::triggered, &main,
                     [&main] { main.windows().open(WindowId::Trends); });
    main.addAction(action);
}

}  // namespace bms
