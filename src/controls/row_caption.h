#pragma once

// The caption of the row a control sits in, as the window shows it now: what a record of a
// change names the row by, beside the control's own name.

#include <QString>

class QWidget;

namespace bms {

// The nearest label to the left of `control` in its grid, form or box row that shows a caption
// (not a number, not "*"); else the title of the group box around it; else empty.
QString rowCaption(const QWidget* control);

}  // namespace bms
