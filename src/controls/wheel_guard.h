#pragma once

// The mouse wheel turns a combo box or a spin box only while it has keyboard focus; over one
// without focus the wheel scrolls the page that holds it. A value the wheel changed would count
// as the engineer's choice, so that no read corrects it and the next Save writes it. The wheel
// also never gives such a box the focus. One filter on the application serves every window.

class QObject;

namespace bms {

// Installs the filter on the application until `owner` ends.
void guardWheelOfValueBoxes(QObject* owner);

}  // namespace bms
