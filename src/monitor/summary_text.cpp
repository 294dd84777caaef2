#include "monitor/summary_text.h"

#include <cmath>

#include "core/codecs.h"

namespace bms {
namespace {

struct PowerUnit {
    double scale;
    const char* suffix;
};

constexpr PowerUnit kPowerUnits[] = {{1e9, "GW"}, {1e6, "MW"}, {1e3, "kW"}};

struct EstimateWording {
    const char* before;
    const char* after;
};

// Indexed by [charging][Chinese].
constexpr EstimateWording kEstimateWording[2][2] = {
    {{"Estimated duration of discharge ", " minutes"}, {"预计放电可持续时间", "分钟"}},
    {{"Estimated charging time ", " minutes"}, {"预计充电需要时间", "分钟"}},
};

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
    const float volts = float(raw + 65) / 10.0f;  // single precision, as the BMC reports it
    if (volts < 8 - kDecimalTolerance) return QStringLiteral("<8V");
    if (volts > 30 + kDecimalTolerance) return QStringLiteral(">30V");
    return formatDecimal(volts, 1) + QLatin1Char('V');
}

QString timeEstimateText(std::uint16_t field, Language language) {
    if (!(field & 0x4000)) return QStringLiteral("****");
    const int minutes = field & 0x3FFF;
    const bool chinese = language == Language::Chinese;
    QString duration = QString::number(minutes);
    if (minutes > 60)
        duration = QString::number(minutes / 60) + QString::fromUtf8(chinese ? "小时" : " hours ") +
                   QString::number(minutes % 60);
    const EstimateWording& wording = kEstimateWording[(field & 0x8000) ? 1 : 0][chinese ? 1 : 0];
    return QString::fromUtf8(wording.before) + duration + QString::fromUtf8(wording.after);
}

}  // namespace bms
