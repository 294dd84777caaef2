#pragma once

// The change journal's files: one JSON Lines file per UTC day, "changes-YYYY-MM-DD.jsonl" in
// one folder. Every line is flushed as it is written, so a crash loses no entry.

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QString>

namespace bms {

class ChangeJournalFile {
public:
    explicit ChangeJournalFile(QString folder) : folder_(std::move(folder)) {}

    // Appends `line` to the file of the UTC date of `time`; false when it cannot be written.
    bool append(const QDateTime& time, const QJsonObject& line);

    const QString& folder() const { return folder_; }
    QString pathFor(const QDate& utcDate) const;

private:
    QString folder_;
    QFile file_;
    QDate date_;
};

}  // namespace bms
