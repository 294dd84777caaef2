#pragma once

// How a control stands in its window's form, independent of what is on screen right now:
// scripts and snapshots work on windows that are not shown and on tab pages that are not
// current, as the window logic does.

class QWidget;

namespace bms {

// False when the control, or a container between it and `window`, was hidden. A tab page
// that is merely not the current one does not hide its controls.
bool shownInForm(const QWidget* control, const QWidget* window);

// Whether a user could operate the control: enabled and shown in its form.
bool operable(const QWidget* control, const QWidget* window);

}  // namespace bms
