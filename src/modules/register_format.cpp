/*
 * Turns the value of a register reply into the text of its label. formatReply picks a branch from
 * the row's DisplayFormat and decodes word 2 through replyValue. Numeric results are then scaled,
 * rounded or named, and formatScaled chooses the magnitude band for the Scaled kind.
 */
#include "modules/register_format.h"

#include <cmath>

#include "core/codecs.h"

namespace bms {

QString formatScaled(double value) {
    // NaN and infinities would fail every band test and reach the millions branch, so they go
    // straight to formatDecimal with three decimals.
    if (!std::isfinite(value)) return formatDecimal(value, 3);
    struct Band {
        double limit;  // the band holds magnitudes below this
        double divisor;
        int decimals;
        const char* suffix;
    };
    static constexpr Band kBands[] = {
        {10, 1, 3, ""},     {100, 1, 2, ""},    {1000, 1, 1, ""},   {1e4, 1e3, 3, "k"},
        {1e5, 1e3, 2, "k"}, {1e6, 1e3, 1, "k"}, {1e7, 1e6, 3, "M"}, {1e8, 1e6, 2, "M"},
    };
    const double magnitude = std::fabs(value);
    // The first band whose limit the magnitude is clearly below wins. For example, 1234.5 fails
    // the first three bands and matches {1e4, 1e3, 3, "k"}, giving formatDecimal(1.2345, 3)
    // followed by "k".
    for (const Band& band : kBands)
        if (magnitude - band.limit < -0.0000001)
            return formatDecimal(value / band.divisor, band.decimals) +
                   QLatin1StringView(band.suffix);
    // Magnitudes of 1e8 and above stay in millions with one decimal.
    return formatDecimal(value / 1e6, 1) + u'M';
}

QString formatReply(const DisplayFormat& format, ValueKind kind, QLatin1StringView word2) {
    using Kind = DisplayFormat::Kind;
    const QLatin1StringView unit(format.unit);
    switch (format.kind) {
        case Kind::Hidden:
            return {};
        case Kind::Decimal: {
            // The decoded number is cut to an integer before it is compared with specialCode.
            const auto value = std::int64_t(replyValue(kind, word2));
            if (value == format.specialCode) return QString::fromUtf8(format.specialText);
            return QString::number(value);
        }
        case Kind::Fixed:
            return formatDecimal(replyValue(kind, word2) * format.scale, format.decimals) + unit;
        case Kind::FloatText:
            return numberToText(float(replyValue(kind, word2)));
        case Kind::Scaled:
            return formatScaled(replyValue(kind, word2) * format.scale) + unit;
        case Kind::Names: {
            // The first two characters of word 2 are compared with hex2 of each index, so names[0]
            // answers code "00" and names[1] answers "01". A code past the end of the list gives
            // otherText.
            const QLatin1StringView code = word2.sliced(0, 2);
            for (qsizetype i = 0; i < qsizetype(format.names.size()); ++i)
                if (code == hex2(i)) return QString::fromUtf8(format.names[i]);
            return QString::fromUtf8(format.otherText);
        }
        case Kind::RawWord:
            return QString(word2);
        case Kind::Text:
            return QString::fromUtf8(format.otherText);
    }
    // Reached only by a Kind value outside the listed enumerators.
    return {};
}

}  // namespace bms
