#pragma once

// Progress bars fed by received frames.

class QProgressBar;

namespace bms {

// Sets the bar's value to be painted with its window's next update. QProgressBar::setValue
// paints the bar at once, inside the caller, whenever its text changes: a bar fed by every
// received frame would be painted hundreds of times a second during a burst.
void setProgressValue(QProgressBar* bar, int value);

}  // namespace bms
