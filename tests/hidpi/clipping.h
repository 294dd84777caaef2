#pragma once

// Finds the controls of a window whose text does not fit them, or that stick out of what their
// parents show.

#include <QStringList>

class QWidget;

namespace bms::test {

struct ClippingReport {
    int checked = 0;        // visible controls with text that were measured
    QStringList offenders;  // "object name (class): what is clipped"
};

// Brings every tab page of the shown `window` to the front in turn and measures each visible
// label, button, check box, radio button, group box title and combo box's current text with the
// control's own font. A control inside a scroll area fits wherever it lies in the scrolled
// widget: the user reaches it by scrolling.
ClippingReport findClippedControls(QWidget* window);

}  // namespace bms::test
