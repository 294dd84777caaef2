/*
 * Builds outgoing gateway lines, adds the relay's S prefix, encodes passwords and makes log copies
 * of lines with password fields turned to asterisks. LineFields splits a line into views into the
 * caller's bytes, so the line must outlive them. The masking functions rely on this to find each
 * field's offset.
 */
#include "core/line_protocol.h"

#include "core/codecs.h"

namespace bms {

QByteArray buildLine(QByteArrayView bmcHex, QByteArrayView kind,
                     std::initializer_list<QByteArrayView> fields) {
    QByteArray line;
    line.reserve(64);
    // For bmcHex "0000001A", kind "C" and fields "X" and "Y", the line reads "T,0000001A,C,X,Y,"
    // then CR LF.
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
    // For "T,0000001A,C,X," the comma is at 10, and the result reads "T,0000001A,SC,X,".
    prefixed.append(line.first(comma + 1)).append('S').append(line.sliced(comma + 1));
    return prefixed;
}

QByteArray encodePassword(QStringView password) {
    QString codes = hex2(password.size());
    for (int i = 0; i < 11; ++i) {
        codes += hex2(i < password.size() ? password[i].unicode() : u'0');
        // Commas after codes 2, 6 and 10 make three groups of four: the length with characters 1
        // to 3, then 4 to 7, then 8 to 11.
        if (i == 2 || i == 6 || i == 10) codes += u',';
    }
    return codes.toLatin1();
}

namespace {

// CAN frames whose word 2 carries a password: the WiFi module's password block, written by the
// tool, acknowledged by the module with the word it stored, and read back from the module.
struct SecretFrames {
    const char* kind;
    const char* id;
    std::int64_t firstWord1;
    std::int64_t lastWord1;
};

constexpr SecretFrames kSecretFrames[] = {
    {"6", "20000000", 0xB2000020, 0xB200003C},
    {"7", "20000001", 0xB2000020, 0xB200003C},
    {"7", "20000001", 0x32000020, 0x3200003C},
};

bool carriesSecretWord(const LineFields& fields) {
    QLatin1StringView kind = fields[3];
    // Relayed lines carry their kind with an S in front, so stripping it lets one table entry
    // match both forms.
    if (kind.startsWith(u'S')) kind = kind.sliced(1);
    for (const SecretFrames& frames : kSecretFrames) {
        if (kind != QLatin1StringView(frames.kind) ||
            fields[4].compare(QLatin1StringView(frames.id), Qt::CaseInsensitive) != 0)
            continue;
        const std::int64_t word1 = hexToInt(fields[5]);
        if (word1 >= frames.firstWord1 && word1 <= frames.lastWord1) return true;
    }
    return false;
}

// Replaces fields first..6 of the line with asterisks.
QByteArray masked(QByteArrayView line, const LineFields& fields, int first) {
    QByteArray shown = line.toByteArray();
    // Fields past count() are skipped, because operator[] gives "0" for them, which is not a view
    // inside line.
    for (int n = first; n <= 6 && n <= fields.count(); ++n) {
        const QLatin1StringView field = fields[n];
        // Each field views line, so its offset in line is also its offset in the copy. An equal
        // count of asterisks keeps every later offset valid.
        shown.replace(field.data() - line.data(), field.size(), QByteArray(field.size(), '*'));
    }
    return shown;
}

}  // namespace

QByteArray maskedForLog(QByteArrayView line) {
    const LineFields fields(line);
    const QLatin1StringView kind = fields[3];
    const bool carriesPassword = kind == "C" || kind == "E" || kind == "SC" || kind == "SE";
    // Starting at field 4 covers the three password words that follow the kind.
    if (carriesPassword) return masked(line, fields, 4);
    return maskedSecretWords(line);
}

QByteArray maskedSecretWords(QByteArrayView line) {
    const LineFields fields(line);
    return carriesSecretWord(fields) ? masked(line, fields, 6) : line.toByteArray();
}

LineFields::LineFields(QByteArrayView line) {
    qsizetype start = 0;
    // For "T,1,C,\r\n" the fields are "T", "1", "C" and "\r\n", and the count is 4. Fields past
    // kKept are ignored.
    while (count_ < kKept) {
        const qsizetype comma = line.indexOf(',', start);
        const qsizetype end = comma < 0 ? line.size() : comma;
        fields_[count_++] = QLatin1StringView(line.data() + start, end - start);
        if (comma < 0) break;
        start = comma + 1;
    }
}

}  // namespace bms
