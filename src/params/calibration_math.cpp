/*
 * Turns the calibration inputs into the scales, step factors and zero points that calibration.cpp
 * sends, and the expected ranges its read-backs compare against. Each check here also feeds
 * acceptedCalibrationInput, so the hints shown match what the functions refuse.
 */
#include "params/calibration_math.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/codecs.h"
#include "params/input_description.h"
#include "params/parameter_coding.h"

namespace bms {
namespace {

// Item order matches the full-scale combo items, 50, 40 and 25 mV.
constexpr std::array<double, 3> kFullScaleMillivolts = {50, 40, 25};
// The steps are fractions in combo order: 0.01 % is 0.0001.
constexpr std::array<float, 4> kSteps = {0.0001f, 0.001f, 0.01f, 0.1f};
constexpr double kCurrentCounts = 32767;
constexpr double kVoltageCounts = 65535;
constexpr double kReferenceVolts = 5;
constexpr ValueRange kManualZeroRange{20000, 40000};
// A few units in the last place of a single, relative to the value.
constexpr double kRangeTolerance = 1e-6;

// The decimal-form check runs first; a text too large for a single still parses to infinity, which
// the isfinite test refuses.
std::optional<float> singleInput(const QString& text) {
    if (!isDecimalNumber(text)) return std::nullopt;
    const float value = parseSingle(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounded to the nearest single, as the BMC keeps it; none beyond the singles.
std::optional<float> toStoredSingle(double value) {
    // The magnitude test comes before the cast because converting a finite double beyond the float
    // range is undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

}  // namespace

std::optional<float> currentScale(const QString& sensitivity, int fullScaleIndex) {
    if (fullScaleIndex < 0 || fullScaleIndex >= int(kFullScaleMillivolts.size()))
        return std::nullopt;
    const std::optional<float> amperesPerMillivolt = singleInput(sensitivity);
    // The tolerance bound refuses zero, negative and vanishingly small sensitivities. For example,
    // 2 A/mV with item 0 gives 2 × 50 / 32767 ≈ 0.0030518, a range of 100 A.
    if (!amperesPerMillivolt || *amperesPerMillivolt <= kDecimalTolerance) return std::nullopt;
    return toStoredSingle(double(*amperesPerMillivolt) *
                          kFullScaleMillivolts[std::size_t(fullScaleIndex)] / kCurrentCounts);
}

bool resistorAccepted(CalibrationInput resistor, const QString& text) {
    const std::optional<float> value = singleInput(text);
    if (!value) return false;
    // Rb must be clearly above zero because it divides. Rext and Ra may be 0, and a tiny negative
    // rounding residue is let through as 0.
    return resistor == CalibrationInput::Divisor ? *value > kDecimalTolerance
                                                 : *value >= -kDecimalTolerance;
}

std::optional<float> voltageScale(const QString& external, const QString& ra, const QString& rb) {
    if (!resistorAccepted(CalibrationInput::Resistor, external) ||
        !resistorAccepted(CalibrationInput::Resistor, ra) ||
        !resistorAccepted(CalibrationInput::Divisor, rb))
        return std::nullopt;
    // With the defaults 0, 800 and 10, the divider is 810 / 10 = 81, the scale is 81 × 5 / 65535 ≈
    // 0.0061799, and the range is 405 V.
    const double divider =
        (double(parseSingle(external)) + double(parseSingle(ra)) + double(parseSingle(rb))) /
        double(parseSingle(rb));
    return toStoredSingle(divider * kReferenceVolts / kVoltageCounts);
}

std::optional<float> stepFactor(int stepIndex, bool increase) {
    if (stepIndex < 0 || stepIndex >= int(kSteps.size())) return std::nullopt;
    const double step = kSteps[std::size_t(stepIndex)];
    // For example, index 2 increasing gives 1.01, rounded to the nearest single.
    return toStoredSingle(increase ? 1.0 + step : 1.0 - step);
}

double rangeOfScale(float scale, MeasuredQuantity quantity) {
    return double(scale) *
           (quantity == MeasuredQuantity::Voltage ? kVoltageCounts : kCurrentCounts);
}

bool sameRange(double expected, float found) {
    // The tolerance is relative, so an expected range of 0 matches only a found range of exactly
    // 0. A NaN or infinite read-back never matches.
    return std::isfinite(found) &&
           std::fabs(double(found) - expected) <= kRangeTolerance * std::fabs(expected);
}

std::optional<int> manualZero(const QString& text) {
    const auto value = checkedInteger(InputCheck::UnsignedInteger, kManualZeroRange,
                                      ValueCoding::Unsigned16, text);
    if (!value) return std::nullopt;
    // The value fits in 16 bits, which calibration.cpp relies on when it writes it as four hex
    // digits.
    return int(*value);
}

// Bounds with the tolerance of the checks are said as the bounds they stand for; the open
// ones as the tolerance they are.
AcceptedInput acceptedCalibrationInput(CalibrationInput input) {
    using Form = AcceptedInput::Form;
    switch (input) {
        case CalibrationInput::Sensitivity:
            return {.form = Form::Decimal,
                    .low = kDecimalTolerance,
                    .lowExcluded = true,
                    .unit = "A/mV"};
        case CalibrationInput::FullScale:
            return {.form = Form::Item, .count = int(kFullScaleMillivolts.size())};
        case CalibrationInput::Resistor:
            return {.form = Form::Decimal, .low = 0, .unit = "kΩ"};
        case CalibrationInput::Divisor:
            return {
                .form = Form::Decimal, .low = kDecimalTolerance, .lowExcluded = true, .unit = "kΩ"};
        case CalibrationInput::Step:
            return {.form = Form::Item, .count = int(kSteps.size())};
        case CalibrationInput::ManualZero:
            return acceptedInput(InputCheck::UnsignedInteger, kManualZeroRange,
                                 ValueCoding::Unsigned16);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace bms
