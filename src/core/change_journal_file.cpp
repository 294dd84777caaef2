#include "core/change_journal_file.h"

#include <QDir>
#include <QJsonDocument>

namespace bms {

QString ChangeJournalFile::pathFor(const QDate& utcDate) const {
    return QDir(folder_).filePath(
        QStringLiteral("changes-%1.jsonl").arg(utcDate.toString(QStringLiteral("yyyy-MM-dd"))));
}

bool ChangeJournalFile::append(const QDateTime& time, const QJsonObject& line) {
    const QDate date = time.toUTC().date();
    if (!file_.isOpen() || date != date_) {
        file_.close();
        if (!QDir().mkpath(folder_)) return false;
        file_.setFileName(pathFor(date));
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        date_ = date;
    }
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    return file_.write(text) == text.size() && file_.flush();
}

}  // namespace bms
