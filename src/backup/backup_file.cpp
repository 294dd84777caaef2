#include "backup/backup_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace bms {
namespace {

constexpr QLatin1StringView kFormat{"bms-parameter-backup"};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

QByteArray backupJson(const BackupFile& backup) {
    QJsonArray rows;
    for (const BackupEntry& entry : backup.rows)
        rows.append(QJsonObject{{key("control"), entry.control}, {key("value"), entry.value}});
    QJsonObject root{
        {key("format"), QString(kFormat)},
        {key("version"), BackupFile::kVersion},
        {key("bmcNumber"), backup.bmcNumber},
        {key("firmwareVersion"),
         backup.firmware.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(backup.firmware)},
        {key("time"), backup.time.toUTC().toString(Qt::ISODateWithMs)},
        {key("rows"), rows},
        {key("unanswered"), QJsonArray::fromStringList(backup.unanswered)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<BackupFile> parseBackup(const QByteArray& json, QString* error) {
    const auto fail = [error](const QString& reason) {
        *error = reason;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: %1").arg(parseError.errorString()));
    const QJsonObject root = document.object();
    if (!document.isObject() || root[key("format")].toString() != kFormat)
        return fail(QStringLiteral("not a parameter backup"));
    const QJsonValue version = root[key("version")];
    if (!version.isDouble() || version.toInt() < 1 || version.toInt() > BackupFile::kVersion ||
        version.toDouble() != version.toInt())
        return fail(QStringLiteral("backup version %1 is not known to this program")
                        .arg(version.toVariant().toString()));

    BackupFile backup;
    backup.bmcNumber = root[key("bmcNumber")].toString();
    backup.firmware = root[key("firmwareVersion")].toString();
    backup.time = QDateTime::fromString(root[key("time")].toString(), Qt::ISODateWithMs);
    if (!backup.time.isValid()) return fail(QStringLiteral("the backup has no valid time"));
    if (!root[key("rows")].isArray()) return fail(QStringLiteral("the backup has no rows"));
    QSet<QString> named;
    for (const QJsonValue& value : root[key("rows")].toArray()) {
        const QJsonObject row = value.toObject();
        if (!row[key("control")].isString() || !row[key("value")].isString())
            return fail(QStringLiteral("a row has no control name or no value"));
        const QString control = row[key("control")].toString();
        if (named.contains(control)) return fail(QStringLiteral("%1 is named twice").arg(control));
        named.insert(control);
        backup.rows.push_back({control, row[key("value")].toString()});
    }
    for (const QJsonValue& value : root[key("unanswered")].toArray())
        backup.unanswered.append(value.toString());
    return backup;
}

}  // namespace bms
