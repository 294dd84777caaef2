/*
 * Implements the shared indicators: the refresh flash of a value label, and two lamps that each
 * watch a flag held by reference and check it on their own PeriodTimer. The lamps repaint only
 * when the colour has to change.
 */
#include "modules/indicators.h"

#include "controls/colours.h"
#include "controls/live_values.h"

namespace bms {

void refreshFlash(QWidget* label, Flash form) {
    // Flash::None leaves the label untouched, including its refresh mark, so its age keeps
    // counting.
    if (form == Flash::None) return;
    LiveValues::markRefreshed(label);
    // A label with no background set counts as white. FormA turns white into light grey and any
    // other colour into white. The other form turns light grey into white and any other colour
    // into light grey.
    const quint32 now = colourOf(label, ColourRole::Background).value_or(colour::White);
    if (form == Flash::FormA)
        setBackground(label, now == colour::White ? colour::LightGrey : colour::White);
    else
        setBackground(label, now == colour::LightGrey ? colour::White : colour::LightGrey);
}

ActivityLamp::ActivityLamp(QWidget* lamp, bool& frameSeen, QObject* parent)
    : QObject(parent), lamp_(lamp), frameSeen_(frameSeen) {
    connect(&timer_, &PeriodTimer::tick, this, &ActivityLamp::tick);
    timer_.setPeriod(kPeriodMs);
}

void ActivityLamp::tick() {
    const auto now = colourOf(lamp_, ColourRole::Background);
    // The flag is cleared only when the lamp turns green. If frames keep arriving, a green lamp
    // turns white first while the flag stays set, and the next tick turns it green again, so the
    // lamp blinks every 400 ms.
    if (frameSeen_ && now != colour::Green) {
        frameSeen_ = false;
        setBackground(lamp_, colour::Green);
    } else if (now != colour::White) {
        setBackground(lamp_, colour::White);
    }
}

FaultLamp::FaultLamp(QWidget* lamp, const bool& fault, QObject* parent)
    : QObject(parent), lamp_(lamp), fault_(fault) {
    connect(&timer_, &PeriodTimer::tick, this, &FaultLamp::tick);
    timer_.setPeriod(kPeriodMs);
}

void FaultLamp::tick() {
    // The fault flag is only read here; the module state owns it and sets or clears it.
    const auto now = colourOf(lamp_, ColourRole::Fill);
    if (fault_)
        setFill(lamp_, now == colour::Red ? colour::White : colour::Red);
    else if (now != colour::White)
        setFill(lamp_, colour::White);
}

}  // namespace bms
