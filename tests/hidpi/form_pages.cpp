/*
 * Walks from a control up to the window and makes each page on the way current in its stack, going
 * through the owning tab widget when there is one so its tab bar follows; returns whether any page
 * changed.
 */
#include "hidpi/form_pages.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace bms::test {

bool bringToFront(QWidget* control, const QWidget* window) {
    bool changed = false;
    for (QWidget* widget = control; widget != window; widget = widget->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (!stack || stack->currentWidget() == widget) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(widget);
        else
            stack->setCurrentWidget(widget);
        changed = true;
    }
    return changed;
}

}  // namespace bms::test
