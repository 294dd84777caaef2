// The backup file: what is written is read back unchanged, and a text that is not a backup of
// a known version is refused with its reason.

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "backup/backup_file.h"

namespace bms {
namespace {

// Fills every field with a non-default value: a time with milliseconds, negative and decimal
// values, a text value, BICs at addresses 1 and 3 with a gap between them, and unanswered entries
// in both the row-label and the "bicN.register" form, so a round trip exercises each of them.
BackupFile sampleBackup() {
    BackupFile backup;
    backup.bmcNumber = QStringLiteral("123456789");
    backup.firmware = QStringLiteral("20512");
    backup.time = QDateTime(QDate(2026, 5, 4), QTime(10, 0, 1, 250), Qt::UTC);
    backup.rows = {{QStringLiteral("充电终止电压显示标签"), QStringLiteral("3550")},
                   {QStringLiteral("充电低温保护显示标签"), QStringLiteral("-5")},
                   {QStringLiteral("额定容量Ah显示标签"), QStringLiteral("150.000")},
                   {QStringLiteral("测量电流值来源显示标签"), QStringLiteral("BMC测量值")}};
    backup.bics = {{1,
                    {{QStringLiteral("cells"), QStringLiteral("14")},
                     {QStringLiteral("voltageMask"), QStringLiteral("0102")}}},
                   {3, {{QStringLiteral("sensors"), QStringLiteral("7")}}}};
    backup.unanswered = {QStringLiteral("CCM模块版本显示标签"), QStringLiteral("bic2.cells")};
    return backup;
}

TEST(BackupFileTest, WhatIsWrittenReadsBackUnchanged) {
    BackupFile unknownFirmware = sampleBackup();
    unknownFirmware.firmware.clear();
    unknownFirmware.unanswered.append(QStringLiteral("BMC主机版本显示"));
    // The three cases are the full sample, one whose firmware is empty and whose unanswered list
    // is longer, and a default-constructed backup with no rows, no BICs and no time.
    for (const BackupFile& backup : {sampleBackup(), unknownFirmware, BackupFile{}}) {
        BackupFile written = backup;
        // A default-constructed backup has an invalid time, and the refusal cases below show that
        // a file without a readable time does not load, so the test gives it the epoch in UTC
        // first; only then can the read-back value equal what was written.
        if (!written.time.isValid()) written.time = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        QString error;
        // On failure parseBackup gives no value and fills the error text, which the assertion
        // prints.
        const std::optional<BackupFile> read = parseBackup(backupJson(written), &error);
        ASSERT_TRUE(read) << error.toStdString();
        EXPECT_EQ(*read, written);
    }
}

// A file written before BIC settings were backed up has no "bics" key and still loads.
TEST(BackupFileTest, AFileWithoutBicSettingsLoadsWithNone) {
    // Serialises the sample, removes one key from the parsed object and serialises it again, so
    // the rest of the file stays exactly as backupJson writes it.
    QJsonObject root = QJsonDocument::fromJson(backupJson(sampleBackup())).object();
    root.remove(QStringLiteral("bics"));
    QString error;
    const std::optional<BackupFile> read = parseBackup(QJsonDocument(root).toJson(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_TRUE(read->bics.empty());
    EXPECT_EQ(read->rows, sampleBackup().rows);
}

// The offset of +8 hours changes only how the time is expressed, not the instant, so the file must
// still show 10:00:01.250 with a "Z" suffix; an empty firmware must be written as JSON null, not
// as an empty string.
TEST(BackupFileTest, NamesItsFormatVersionAndTimeInUtcAndAnUnknownFirmwareAsNull) {
    BackupFile backup = sampleBackup();
    backup.time = backup.time.toOffsetFromUtc(8 * 3600);
    backup.firmware.clear();
    const QJsonObject root = QJsonDocument::fromJson(backupJson(backup)).object();
    EXPECT_EQ(root[QStringLiteral("format")].toString(), QStringLiteral("bms-parameter-backup"));
    EXPECT_EQ(root[QStringLiteral("version")].toInt(), 1);
    EXPECT_EQ(root[QStringLiteral("time")].toString(), QStringLiteral("2026-05-04T10:00:01.250Z"));
    EXPECT_TRUE(root[QStringLiteral("firmwareVersion")].isNull());
    EXPECT_EQ(root[QStringLiteral("bmcNumber")].toString(), QStringLiteral("123456789"));
}

TEST(BackupFileTest, RefusesWhatIsNotABackupOfAKnownVersion) {
    const QByteArray good = backupJson(sampleBackup());
    // Each case edits the text of a good file, so only one thing is wrong in it; the EXPECT guards
    // against a search string that no longer matches the output of backupJson, such as
    // "\"version\": 1" with its space after the colon, which would leave the file unchanged.
    const auto changed = [&good](const char* from, const char* to) {
        QByteArray text = good;
        EXPECT_TRUE(text.contains(from)) << from;
        return text.replace(from, to);
    };
    const struct {
        const char* what;
        QByteArray json;
    } cases[] = {
        {"not JSON", "{\"format\": "},
        {"an array", "[1, 2]"},
        {"another format", changed("bms-parameter-backup", "bms-snapshot")},
        {"a later version", changed("\"version\": 1", "\"version\": 2")},
        {"a fractional version", changed("\"version\": 1", "\"version\": 1.5")},
        {"no time", changed("2026-05-04T10:00:01.250Z", "yesterday")},
        {"a number as value", changed("\"value\": \"3550\"", "\"value\": 3550")},
        {"a row without a name", changed("\"control\": \"充电终止电压显示标签\",", "")},
        {"a row named twice", changed("充电低温保护显示标签", "充电终止电压显示标签")},
        {"rows not a list", changed("\"rows\": [", "\"rows\": \"none\", \"other\": [")},
        {"BICs not a list", changed("\"bics\": [", "\"bics\": \"none\", \"other\": [")},
        {"a BIC without an address", changed("\"address\": 3", "\"place\": 3")},
        {"a BIC at address 0", changed("\"address\": 3", "\"address\": 0")},
        {"a BIC at a fractional address", changed("\"address\": 3", "\"address\": 2.5")},
        {"a BIC named twice", changed("\"address\": 3", "\"address\": 1")},
        {"a BIC register named twice", changed("\"voltageMask\"", "\"cells\"")},
        {"a BIC register without a value", changed("\"value\": \"7\"", "\"value\": 7")},
    };
    // Every refusal must also give a non-empty reason, not just an empty result.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseBackup(c.json, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace bms
