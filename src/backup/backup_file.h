#pragma once

// The backup file: a JSON object naming its format and version, the BMC number, the BMC's
// firmware version (null when it did not answer), the time of the backup in UTC, every row
// that answered by its value label's name with the value as the label showed it, the settings
// of each installed BIC by its address, and the rows that did not answer. Values stay text,
// exactly as shown, so no locale touches them. A reader that knows no BIC settings reads the
// rest of the file as before, so the BIC settings came without a new version.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bms {

struct BackupEntry {
    QString control;  // the row's value label
    QString value;
    friend bool operator==(const BackupEntry&, const BackupEntry&) = default;
};

// The settings one BIC keeps, each by its register's key (see bicRegisterKey).
struct BicBackup {
    int address;
    std::vector<BackupEntry> registers;
    friend bool operator==(const BicBackup&, const BicBackup&) = default;
};

struct BackupFile {
    static constexpr int kVersion = 1;

    QString bmcNumber;
    QString firmware;  // empty: not known
    QDateTime time;
    std::vector<BackupEntry> rows;
    std::vector<BicBackup> bics;
    QStringList unanswered;
    friend bool operator==(const BackupFile&, const BackupFile&) = default;
};

QByteArray backupJson(const BackupFile& backup);
// None, with the reason in *error, for a text that is not a backup of a version this program
// reads: not JSON, another format, a later version, a row without a name or value, a row named
// twice, a BIC without an address, a BIC or a BIC's register named twice.
std::optional<BackupFile> parseBackup(const QByteArray& json, QString* error);

}  // namespace bms
