/*
 * Turns raw pack summary values into display text. Currents and powers get the largest unit they
 * reach, with three decimals. The supply byte becomes volts, limited to a shown range. A packed
 * time estimate becomes bilingual wording in hours and minutes.
 */
#include "monitor/summary_text.h"

#include <cmath>

#include "controls/plural.h"
#include "core/codecs.h"

namespace bms {
namespace {

struct PowerUnit {
    double scale;
    const char* suffix;
};

// Ordered largest first, so the first unit reached wins: 2.5e6 W fails GW, passes MW and gives
// "2.500MW".
constexpr PowerUnit kPowerUnits[] = {{1e9, "GW"}, {1e6, "MW"}, {1e3, "kW"}};

// Indexed by [charging][Chinese]; the duration follows.
constexpr const char* kEstimateWording[2][2] = {
    {"Estimated duration of discharge ", "预计放电可持续时间"},
    {"Estimated charging time ", "预计充电需要时间"},
};

constexpr EnglishNoun kEstimateHours{"hour", "hours"};
constexpr EnglishNoun kEstimateMinutes{"minute", "minutes"};

// Minutes beyond an hour are said in hours and minutes: "1小时1分钟", "1 hour 1 minute".
QString estimateDuration(int minutes, bool chinese) {
    if (chinese) {
        const QString inMinutes = QString::number(minutes % 60) + QStringLiteral("分钟");
        // Exactly 60 stays "60分钟"; 125 gives "2小时5分钟", and 120 gives "2小时0分钟".
        return minutes > 60 ? QString::number(minutes / 60) + QStringLiteral("小时") + inMinutes
                            : QString::number(minutes) + QStringLiteral("分钟");
    }
    if (minutes <= 60) return englishCount(minutes, kEstimateMinutes);
    return englishCount(minutes / 60, kEstimateHours) + u' ' +
           englishCount(minutes % 60, kEstimateMinutes);
}

}  // namespace

QString currentText(double amperes) {
    if (std::fabs(amperes) >= 1000 - kDecimalTolerance)
        return formatDecimal3(amperes / 1000) + QStringLiteral("kA");
    return formatDecimal3(amperes) + QLatin1Char('A');
}

QString powerText(double watts) {
    for (const PowerUnit& unit : kPowerUnits) {
        if (std::fabs(watts) >= unit.scale - kDecimalTolerance)
            return formatDecimal3(watts / unit.scale) + QLatin1StringView(unit.suffix);
    }
    return formatDecimal3(watts) + QLatin1Char('W');  // below 1 kW, and NaN
}

QString supplyVoltageText(int raw) {
    // Raw 15 gives 8.0 V and raw 235 gives 30.0 V, the two limits of the shown range.
    const float volts = float(raw + 65) / 10.0f;  // single precision, as the BMC reports it
    if (volts < 8 - kDecimalTolerance) return QStringLiteral("<8V");
    if (volts > 30 + kDecimalTolerance) return QStringLiteral(">30V");
    return formatDecimal(volts, 1) + QLatin1Char('V');
}

QString timeEstimateText(std::uint16_t field, Language language) {
    // Example: 0xC07D has bits 15 and 14 set and 125 minutes, so it gives the charging wording
    // followed by 2 hours and 5 minutes.
    if (!(field & 0x4000)) return QStringLiteral("****");
    const int minutes = field & 0x3FFF;
    const bool chinese = language == Language::Chinese;
    return QString::fromUtf8(kEstimateWording[(field & 0x8000) ? 1 : 0][chinese ? 1 : 0]) +
           estimateDuration(minutes, chinese);
}

}  // namespace bms
