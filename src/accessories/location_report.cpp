/*
 * Reads the position module's hex words: frame byte n of a word sits at characters 2n and 2n+1 of
 * its text.
 */
#include "accessories/location_report.h"

#include <cmath>

#include "core/codecs.h"

namespace bms::location {

bool flagSet(QLatin1StringView word1) {
    return hexToInt(word1.sliced(2, 2)) & 0x80;
}

QString timeText(QLatin1StringView word1, QLatin1StringView word2) {
    // A time word of 123456 gives "12:34:56". A millisecond value of 7 pads to "000007", and its
    // last three digits, "007", are shown.
    const QString time = padLeftZeros(QString::number(hexToInt(word2)), 6);
    const QString milliseconds = padLeftZeros(QString::number(hexToInt(word1.sliced(4, 4))), 6);
    return time.sliced(0, 2) + u':' + time.sliced(2, 2) + u':' + time.sliced(4, 2) + u'.' +
           milliseconds.right(3);
}

std::optional<QString> positionText(QLatin1StringView word1, QLatin1StringView word2) {
    const QString degreesAndMinutes =
        padLeftZeros(QString::number(hexToInt(word1.sliced(4, 4))), 3);
    const float fraction = hexToFloat(word2);
    // Padding to three digits leaves chopped(2) at least one degree digit: 530 gives 5 degrees and
    // 30 minutes, which adds 0.5 before the fraction's share.
    const double minutes = degreesAndMinutes.right(2).toInt() / 60.0 + double(fraction) / 60.0;
    const auto degreeFraction = float(minutes);
    if (!std::isfinite(degreeFraction)) return std::nullopt;
    return degreesAndMinutes.chopped(2) + u'.' + formatDecimal(degreeFraction, 8).right(8);
}

}  // namespace bms::location
