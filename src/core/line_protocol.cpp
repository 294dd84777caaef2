#include "core/line_protocol.h"

#include "core/codecs.h"

namespace bms {

QByteArray buildLine(QByteArrayView bmcHex, QByteArrayView kind,
                     std::initializer_list<QByteArrayView> fields) {
    QByteArray line;
    line.reserve(64);
    line.append("T,").append(bmcHex).append(',').append(kind).append(',');
    for (QByteArrayView field : fields) line.append(field).append(',');
    line.append(kLineEnd);
    return line;
}

QByteArray withRelayPrefix(QByteArrayView line) {
    // The comma that ends field 2 is the first one at or after character 3.
    const qsizetype comma = line.indexOf(',', 2);
    if (comma < 0) return line.toByteArray();
    QByteArray prefixed;
    prefixed.reserve(line.size() + 1);
    prefixed.append(line.first(comma + 1)).append('S').append(line.sliced(comma + 1));
    return prefixed;
}

QByteArray encodePassword(QStringView password) {
    QString codes = hex2(password.size());
    for (int i = 0; i < 11; ++i) {
        codes += hex2(i < password.size() ? password[i].unicode() : u'0');
        if (i == 2 || i == 6 || i == 10) codes += u',';
    }
    return codes.toLatin1();
}

QByteArray maskedForLog(QByteArrayView line) {
    const LineFields fields(line);
    const QLatin1StringView kind = fields[3];
    const bool carriesPassword = kind == "C" || kind == "E" || kind == "SC" || kind == "SE";
    if (!carriesPassword) return line.toByteArray();
    QByteArray masked = line.toByteArray();
    for (int n = 4; n <= 6 && n <= fields.count(); ++n) {
        const QLatin1StringView field = fields[n];
        masked.replace(field.data() - line.data(), field.size(), QByteArray(field.size(), '*'));
    }
    return masked;
}

LineFields::LineFields(QByteArrayView line) {
    qsizetype start = 0;
    while (count_ < kKept) {
        const qsizetype comma = line.indexOf(',', start);
        const qsizetype end = comma < 0 ? line.size() : comma;
        fields_[count_++] = QLatin1StringView(line.data() + start, end - start);
        if (comma < 0) break;
        start = comma + 1;
    }
}

}  // namespace bms
