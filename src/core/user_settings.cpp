/*
 * Reads and writes the one comma-separated settings line. Fields are addressed by position through
 * Field, and fieldAt supplies a default for any field past the end of the line. format always
 * writes the nine fixed fields. It then writes the three optional fields, dropping any trailing
 * ones that equal their defaults. deadlineFromSeconds and secondsText convert between seconds as
 * text and milliseconds.
 */
#include "core/user_settings.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "core/codecs.h"

namespace bms {
namespace {

// Each enumerator's value is its zero-based field position in the line.
enum Field {
    Address,
    Port,
    Password,
    Bmc,
    DisplayLanguage,
    SerialIndex,
    NetworkMode,
    Link,
    PortName,
    AutoReconnect,
    AnswerDeadline,
    Verification
};

// "0" serves both as the value of a missing field and as the "off" value of the flag fields.
const QString kMissing = QStringLiteral("0");

QString fieldAt(const QStringList& fields, Field field, const QString& missing = kMissing) {
    return field < fields.size() ? fields.at(field) : missing;
}

// The index fields are read as numbers and truncated; the bounds keep the conversion defined
// for "1e99" and the like.
int truncatedIndex(const QString& text) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // A text that reads as 3.9 gives 3, and "-1e99" is held to the lowest int rather than
    // overflowing.
    return static_cast<int>(qBound(lowest, std::trunc(parseReal(text)), highest));
}

QString withoutSeparators(QString text) {
    text.removeIf([](QChar c) { return c == u',' || c == u'\r' || c == u'\n'; });
    return text;
}

}  // namespace

UserSettings UserSettings::parse(const QString& line) {
    QString text = line;
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    // "a,b," splits into "a", "b" and an empty item, and the empty item is dropped. In "a,b,,",
    // only the last empty item goes, so the empty third field is kept.
    QStringList fields = text.split(u',');
    // Every field is followed by a comma: what follows the last one is not a field.
    if (fields.constLast().isEmpty()) fields.removeLast();

    UserSettings settings;
    settings.serverAddress = fieldAt(fields, Address, QString());
    settings.serverPort = fieldAt(fields, Port);
    settings.clearPassword = fieldAt(fields, Password, QString());
    settings.bmcNumber = fieldAt(fields, Bmc);
    // The comparison is on text, so "00" or " 0" in this field also selects Chinese.
    settings.chinese = fieldAt(fields, DisplayLanguage) != kMissing;
    settings.serialPortIndex = truncatedIndex(fieldAt(fields, SerialIndex));
    settings.networkModeIndex = truncatedIndex(fieldAt(fields, NetworkMode));
    // A missing link field reads as "0", so a short line means a serial link.
    settings.serialLink = fieldAt(fields, Link) == kMissing;
    settings.serialPortName = fieldAt(fields, PortName, QString());
    settings.autoReconnect = fieldAt(fields, AutoReconnect) == QStringLiteral("1");
    settings.answerDeadlineMs = deadlineFromSeconds(fieldAt(fields, AnswerDeadline));
    // This field's missing value is "1", so a file without it keeps verification on.
    settings.verifyAfterSave = fieldAt(fields, Verification, QStringLiteral("1")) != kMissing;
    return settings;
}

QString UserSettings::format() const {
    const QString fields[] = {
        withoutSeparators(serverAddress),
        withoutSeparators(serverPort),
        withoutSeparators(clearPassword),
        withoutSeparators(bmcNumber),
        chinese ? QStringLiteral("1") : QStringLiteral("0"),
        QString::number(serialPortIndex),
        QString::number(networkModeIndex),
        serialLink ? QStringLiteral("0") : QStringLiteral("1"),
        withoutSeparators(serialPortName),
    };
    QString line;
    for (const QString& field : fields) line += field + u',';
    QStringList optional = {autoReconnect ? QStringLiteral("1") : kMissing,
                            secondsText(answerDeadlineMs),
                            verifyAfterSave ? QStringLiteral("1") : kMissing};
    const QStringList defaults = {kMissing, secondsText(kDefaultAnswerDeadlineMs),
                                  QStringLiteral("1")};
    // Only trailing defaults are trimmed. With everything at its default nothing follows field 9.
    // With reconnection on and the other two at their defaults, only "1," is added. With only the
    // deadline changed, "0," comes first, because field 10 must hold its place.
    while (!optional.isEmpty() && optional.constLast() == defaults.at(optional.size() - 1))
        optional.removeLast();
    for (const QString& field : optional) line += field + u',';
    return line;
}

int UserSettings::deadlineFromSeconds(const QString& text) {
    const double seconds = parseReal(text.trimmed());
    // Zero gives the default of 2000 rather than the minimum. "0.1" gives 100, which is raised to
    // 500, and "45" is lowered to 30000.
    if (seconds == 0.0) return kDefaultAnswerDeadlineMs;
    const double milliseconds = std::round(seconds * 1000.0);
    return int(qBound(double(kMinAnswerDeadlineMs), milliseconds, double(kMaxAnswerDeadlineMs)));
}

QString UserSettings::secondsText(int milliseconds) {
    // 500 ms becomes 0.5 and 2000 ms becomes 2, before numberToText writes the number as text.
    return numberToText(milliseconds / 1000.0);
}

}  // namespace bms
