#include "controls/form_state.h"

#include <QStackedWidget>
#include <QWidget>

namespace bms {

namespace {

// Hidden by the program itself, not merely never shown yet (a window not yet on screen, a tab
// page never current).
bool hiddenOnPurpose(const QWidget* widget) {
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           widget->testAttribute(Qt::WA_WState_Hidden);
}

}  // namespace

bool shownInForm(const QWidget* control, const QWidget* window) {
    for (const QWidget* widget = control; widget && widget != window;
         widget = widget->parentWidget()) {
        // A stacked widget (the body of a tab control) hides every page but the current one.
        const bool pageOfStack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
        if (hiddenOnPurpose(widget) && !pageOfStack) return false;
        if (widget->isWindow()) break;
    }
    return true;
}

bool operable(const QWidget* control, const QWidget* window) {
    return control->isEnabled() && shownInForm(control, window);
}

}  // namespace bms
