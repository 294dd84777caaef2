#pragma once

// Tab and stack pages hide the controls they do not show; a layout check brings a control's
// pages to the front before it measures the control.

class QWidget;

namespace bms::test {

// Makes the tab and stack pages that hold `control` current; false when all already were.
bool bringToFront(QWidget* control, const QWidget* window);

}  // namespace bms::test
