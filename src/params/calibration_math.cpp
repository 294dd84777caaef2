#include "params/calibration_math.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/codecs.h"
#include "params/parameter_coding.h"

namespace bms {
namespace {

constexpr std::array<double, 3> kFullScaleMillivolts = {50, 40, 25};
constexpr std::array<float, 4> kSteps = {0.0001f, 0.001f, 0.01f, 0.1f};
constexpr double kCurrentCounts = 32767;
constexpr double kVoltageCounts = 65535;
constexpr double kReferenceVolts = 5;

std::optional<float> singleInput(const QString& text) {
    if (!isDecimalNumber(text)) return std::nullopt;
    const float value = parseSingle(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounded to the nearest single, as the BMC keeps it; none beyond the singles.
std::optional<float> toStoredSingle(double value) {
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
    if (!amperesPerMillivolt || *amperesPerMillivolt <= kDecimalTolerance) return std::nullopt;
    return toStoredSingle(double(*amperesPerMillivolt) *
                          kFullScaleMillivolts[std::size_t(fullScaleIndex)] / kCurrentCounts);
}

std::optional<float> voltageScale(const QString& external, const QString& ra, const QString& rb) {
    const std::optional<float> rext = singleInput(external);
    const std::optional<float> rA = singleInput(ra);
    const std::optional<float> rB = singleInput(rb);
    if (!rext || !rA || !rB) return std::nullopt;
    if (*rext < -kDecimalTolerance || *rA < -kDecimalTolerance || *rB <= kDecimalTolerance)
        return std::nullopt;
    const double divider = (double(*rext) + double(*rA) + double(*rB)) / double(*rB);
    return toStoredSingle(divider * kReferenceVolts / kVoltageCounts);
}

std::optional<float> stepFactor(int stepIndex, bool increase) {
    if (stepIndex < 0 || stepIndex >= int(kSteps.size())) return std::nullopt;
    const double step = kSteps[std::size_t(stepIndex)];
    return toStoredSingle(increase ? 1.0 + step : 1.0 - step);
}

std::optional<int> manualZero(const QString& text) {
    const auto value =
        checkedInteger(InputCheck::UnsignedInteger, {20000, 40000}, ValueCoding::Unsigned16, text);
    if (!value) return std::nullopt;
    return int(*value);
}

}  // namespace bms
