#pragma once

// The arithmetic of calibrating a measuring channel. Each input is parsed as a single, the
// formula is computed in double precision and the result rounded to a single, as the BMC
// stores it. None when an input is refused: not a decimal number, out of range, or a result
// that is no finite single.

#include <QString>

#include <optional>

#include "controls/input_hint.h"

namespace bms {

// Method 1 of a current channel: the sensor's sensitivity in A/mV times the full-scale input
// of the chosen item (50, 40 or 25 mV), over 32767 counts. Both must be above 0: a zero
// scale would blind the over-current protection.
std::optional<float> currentScale(const QString& sensitivity, int fullScaleIndex);

// Method 1 of the total-voltage channel: the divider (Rext + Ra + Rb) / Rb in kΩ, times 5 V
// over 65535 counts. Rext and Ra at least 0, Rb above 0.
std::optional<float> voltageScale(const QString& external, const QString& ra, const QString& rb);

// Method 2: 1 plus or minus the step of the chosen item (0.01 %, 0.1 %, 1 % or 10 %).
std::optional<float> stepFactor(int stepIndex, bool increase);

// The range the BMC reports for a scale: the scale times the counts of full scale of a
// current or of the total-voltage channel.
enum class MeasuredQuantity : quint8 { Current, Voltage };
double rangeOfScale(float scale, MeasuredQuantity quantity);
// Whether a range read back is the one expected. The BMC keeps its scale as a single and works
// the range out from it, so the two may part in the last bits of a single, never by more.
bool sameRange(double expected, float found);

// A zero point typed by hand: an unsigned integer in 20000..40000.
std::optional<int> manualZero(const QString& text);

// What each input above accepts, from the checks the functions run.
enum class CalibrationInput : quint8 {
    Sensitivity,
    FullScale,
    Resistor,  // Rext, Ra
    Divisor,   // Rb
    Step,
    ManualZero,
};
AcceptedInput acceptedCalibrationInput(CalibrationInput input);
// Whether a resistor's text passes voltageScale's own check of it.
bool resistorAccepted(CalibrationInput resistor, const QString& text);

}  // namespace bms
