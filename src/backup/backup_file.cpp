/*
 * Turns a BackupFile into indented JSON and back. backupJson writes the header fields, then the
 * rows and each BIC's registers as arrays of control/value objects; an unknown firmware is written
 * as null and the time in UTC. parseBackup checks the format, version, time and rows in that order
 * and stops at the first failure, with its reason in *error. parseEntries does the row checks
 * shared by the top-level rows and every BIC's register list. A file with no BIC list reads as
 * having no BIC settings.
 */
#include "backup/backup_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace bms {
namespace {

// The tag written into every file and required on reading; a JSON object with any other tag is not
// a backup.
constexpr QLatin1StringView kFormat{"bms-parameter-backup"};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Keeps the entries' order; each becomes an object with a "control" and a "value" string.
QJsonArray entriesJson(const std::vector<BackupEntry>& entries) {
    QJsonArray array;
    for (const BackupEntry& entry : entries)
        array.append(QJsonObject{{key("control"), entry.control}, {key("value"), entry.value}});
    return array;
}

// None, with the reason in *error, for an entry without a name or value or a name given twice.
std::optional<std::vector<BackupEntry>> parseEntries(const QJsonArray& array, QString* error) {
    std::vector<BackupEntry> entries;
    // Names seen so far in this one array only, so the same register name in two different BICs'
    // lists is allowed.
    QSet<QString> named;
    for (const QJsonValue& value : array) {
        const QJsonObject entry = value.toObject();
        // A value that is not an object reads as an empty object, so it fails this check too.
        if (!entry[key("control")].isString() || !entry[key("value")].isString()) {
            *error = QStringLiteral("a row has no control name or no value");
            return std::nullopt;
        }
        const QString control = entry[key("control")].toString();
        if (named.contains(control)) {
            *error = QStringLiteral("%1 is named twice").arg(control);
            return std::nullopt;
        }
        named.insert(control);
        entries.push_back({control, entry[key("value")].toString()});
    }
    return entries;
}

}  // namespace

QByteArray backupJson(const BackupFile& backup) {
    QJsonArray bics;
    for (const BicBackup& bic : backup.bics)
        bics.append(QJsonObject{{key("address"), bic.address},
                                {key("registers"), entriesJson(bic.registers)}});
    // An empty firmware is written as null; parseBackup's toString reads null back as empty, so
    // the field round-trips.
    QJsonObject root{
        {key("format"), QString(kFormat)},
        {key("version"), BackupFile::kVersion},
        {key("bmcNumber"), backup.bmcNumber},
        {key("firmwareVersion"),
         backup.firmware.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(backup.firmware)},
        {key("time"), backup.time.toUTC().toString(Qt::ISODateWithMs)},
        {key("rows"), entriesJson(backup.rows)},
        {key("bics"), bics},
        {key("unanswered"), QJsonArray::fromStringList(backup.unanswered)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<BackupFile> parseBackup(const QByteArray& json, QString* error) {
    // Sets the reason and returns nullopt, which converts to an empty optional<BackupFile> at each
    // return.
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
    // The version must be a whole number from 1 to kVersion; with kVersion 1, a file saying 2 or
    // 1.5 is refused.
    if (!version.isDouble() || version.toInt() < 1 || version.toInt() > BackupFile::kVersion ||
        version.toDouble() != version.toInt())
        return fail(QStringLiteral("backup version %1 is not known to this program")
                        .arg(version.toVariant().toString()));

    BackupFile backup;
    backup.bmcNumber = root[key("bmcNumber")].toString();
    backup.firmware = root[key("firmwareVersion")].toString();
    // Read with the same ISO form, milliseconds included, that backupJson writes.
    backup.time = QDateTime::fromString(root[key("time")].toString(), Qt::ISODateWithMs);
    if (!backup.time.isValid()) return fail(QStringLiteral("the backup has no valid time"));
    if (!root[key("rows")].isArray()) return fail(QStringLiteral("the backup has no rows"));
    std::optional<std::vector<BackupEntry>> rows = parseEntries(root[key("rows")].toArray(), error);
    if (!rows) return std::nullopt;
    backup.rows = std::move(*rows);
    // Files written before BIC settings were backed up have none.
    const QJsonValue bics = root[key("bics")];
    // A missing list is accepted; a list that is present but not an array is an error.
    if (!bics.isUndefined() && !bics.isArray())
        return fail(QStringLiteral("the BIC settings are not a list"));
    QSet<int> addresses;
    for (const QJsonValue& value : bics.toArray()) {
        const QJsonObject bic = value.toObject();
        const QJsonValue address = bic[key("address")];
        // Each BIC address must be a whole number from 1 to 255 and may appear only once in the
        // file.
        if (!address.isDouble() || address.toDouble() != address.toInt() || address.toInt() < 1 ||
            address.toInt() > 255)
            return fail(QStringLiteral("a BIC has no valid address"));
        if (addresses.contains(address.toInt()))
            return fail(QStringLiteral("BIC %1 is named twice").arg(address.toInt()));
        addresses.insert(address.toInt());
        std::optional<std::vector<BackupEntry>> registers =
            parseEntries(bic[key("registers")].toArray(), error);
        if (!registers) return std::nullopt;
        backup.bics.push_back({address.toInt(), std::move(*registers)});
    }
    for (const QJsonValue& value : root[key("unanswered")].toArray())
        backup.unanswered.append(value.toString());
    return backup;
}

}  // namespace bms
