#pragma once

// Reading the simulator's kind "7" lines back in tests.

#include "core/codecs.h"
#include "sim_options.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bms::sim::test {

inline constexpr char kBmcHex[] = "075BCD15";  // 123456789, the default BMC number

struct FrameFields {
    QString bmc;
    QString id;
    QString word1;
    QString word2;

    // Byte n (0-7) of the frame, as its two hex characters.
    QString byteText(int n) const { return (n < 4 ? word1 : word2).mid((n % 4) * 2, 2); }
    int byte(int n) const { return static_cast<int>(hexToInt(byteText(n))); }
    int signedByte(int n) const { return hexToInt8Text(byteText(n)).toInt(); }
};

// The fields of a well-formed frame line "T,<8 hex>,7,<8 hex>,<8 hex>,<8 hex>,\r\n".
inline std::optional<FrameFields> parseFrameLine(const QString& line) {
    static const QRegularExpression pattern(
        QStringLiteral("^T,([0-9A-F]{8}),7,([0-9A-F]{8}),([0-9A-F]{8}),([0-9A-F]{8}),\\r\\n$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    return FrameFields{match.captured(1), match.captured(2), match.captured(3), match.captured(4)};
}

inline QString toolLine(const QString& kind, const QString& payload = {}) {
    return QStringLiteral("T,%1,%2,%3\r\n").arg(QLatin1StringView(kBmcHex), kind, payload);
}

}  // namespace bms::sim::test
