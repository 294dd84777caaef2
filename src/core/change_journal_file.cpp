/*
 * Writes journal lines through a JournalDisk. append queues a line with its UTC date, and
 * writeWaiting writes queued lines front first, stopping at the first the disk refuses so that
 * order is kept. openFor opens the day's file only when the date changes and cuts off a torn tail.
 * writeWhole writes and syncs, and on failure cuts the file back to its size before the write.
 * LocalJournalDisk is the QFile-backed disk and keeps its last error text for failure().
 */
#include "core/change_journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "core/platform.h"

namespace bms {
namespace {

class LocalJournalDisk : public JournalDisk {
public:
    // Closing first lets one QFile move from one day's file to the next.
    bool open(const QString& path) override {
        file_.close();
        // The folder chain is created when missing; its failure needs its own message, as no file
        // error exists yet.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            error_ = QStringLiteral("cannot create the folder %1")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
            return false;
        }
        file_.setFileName(path);
        // Unbuffered: a write reaches the system at once and says how much of it was taken.
        return check(file_.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered));
    }
    void close() override { file_.close(); }
    QByteArray readAll() override {
        // Append mode only affects writes, so seeking to 0 reads the whole file while writes still
        // go to its end.
        file_.seek(0);
        return file_.readAll();
    }
    qint64 size() override { return file_.size(); }
    qint64 write(const QByteArray& bytes) override {
        const qint64 written = file_.write(bytes);
        check(written == bytes.size());
        return written;
    }
    bool truncate(qint64 size) override { return check(file_.resize(size)); }
    bool sync() override {
        if (platform::syncToDisk(file_)) return true;
        error_ = QStringLiteral("the disk did not confirm the write");
        return false;
    }
    QString errorText() const override { return error_; }

private:
    // The error text changes only on failure, so errorText gives the reason of the last failed
    // operation.
    bool check(bool ok) {
        if (!ok) error_ = file_.errorString();
        return ok;
    }

    QFile file_;
    QString error_;
};

// How much of `text` is whole lines.
qsizetype wholeLinesSize(const QByteArray& text) {
    // lastIndexOf gives -1 when there is no line break: "a\nb" gives 2, "a\n" gives 2, "ab" gives
    // 0.
    return text.lastIndexOf('\n') + 1;
}

}  // namespace

std::unique_ptr<JournalDisk> localJournalDisk() {
    return std::make_unique<LocalJournalDisk>();
}

ChangeJournalFile::ChangeJournalFile(QString folder, std::unique_ptr<JournalDisk> disk,
                                     QObject* parent)
    : QObject(parent), folder_(std::move(folder)), disk_(std::move(disk)), retry_(this) {
    retry_.setObjectName(QStringLiteral("journalRetryTimer"));
    connect(&retry_, &PeriodTimer::tick, this, &ChangeJournalFile::writeWaiting);
}

void ChangeJournalFile::setDisk(std::unique_ptr<JournalDisk> disk) {
    disk_ = std::move(disk);
    // An invalid date forces the next write to open the day's file on the new disk.
    openDate_ = {};
}

QString ChangeJournalFile::pathFor(const QDate& utcDate) const {
    return QDir(folder_).filePath(
        QStringLiteral("changes-%1.jsonl").arg(utcDate.toString(QStringLiteral("yyyy-MM-dd"))));
}

bool ChangeJournalFile::append(const QDateTime& time, const QJsonObject& line) {
    // Compact JSON plus a line break makes one object per line, and the UTC date picks the file.
    waiting_.push_back(
        {time.toUTC().date(), QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n'});
    writeWaiting();
    // True only when the queue emptied, this line included.
    return waiting_.empty();
}

void ChangeJournalFile::writeWaiting() {
    while (!waiting_.empty() && writeWhole(waiting_.front())) waiting_.pop_front();
    retry_.setPeriod(waiting_.empty() ? 0 : kRetryMs);
    // Only a change is signalled: a second failed line moves 1 to 2 and signals, while a retry
    // that fails again leaves 2 and stays silent.
    if (waitingLines() == reported_) return;
    reported_ = waitingLines();
    emit waitingChanged();
}

// A file opened after a crash may end in a torn line; it is cut off, so that the next line
// starts a line of its own.
bool ChangeJournalFile::openFor(const QDate& date) {
    if (openDate_ == date) return true;
    // Cleared before opening, so that a failed open leaves no file counted as open.
    openDate_ = {};
    if (!disk_->open(pathFor(date))) return false;
    const QByteArray text = disk_->readAll();
    // A text not ending in a line break is cut back to its last one; if that cut fails the file is
    // closed and nothing is written.
    if (wholeLinesSize(text) != text.size() && !disk_->truncate(wholeLinesSize(text))) {
        disk_->close();
        return false;
    }
    openDate_ = date;
    return true;
}

bool ChangeJournalFile::writeWhole(const Line& line) {
    if (!openFor(line.date)) {
        failure_ = disk_->errorText();
        return false;
    }
    // The size before the write is the point the file is cut back to on failure.
    const qint64 size = disk_->size();
    const qint64 written = disk_->write(line.bytes);
    if (written == line.bytes.size() && disk_->sync()) {
        failure_.clear();
        return true;
    }
    failure_ = disk_->errorText();
    // A short write may leave no system error; then the message counts the bytes, as in "the disk
    // took 40 of 120 bytes".
    if (failure_.isEmpty())
        failure_ =
            QStringLiteral("the disk took %1 of %2 bytes").arg(written).arg(line.bytes.size());
    // What part of the line the disk took is taken back; should that fail too, the file is cut
    // at its last whole line when it is next opened.
    if (!disk_->truncate(size)) {
        // Clearing the date makes the next attempt reopen the file, and openFor then cuts the torn
        // line.
        disk_->close();
        openDate_ = {};
    }
    return false;
}

std::vector<QJsonObject> journalLines(const QByteArray& text) {
    std::vector<QJsonObject> lines;
    // Only whole lines are read and empty pieces skipped; a line that is not a JSON object gives
    // an empty object.
    for (const QByteArray& line : text.left(wholeLinesSize(text)).split('\n'))
        if (!line.isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

}  // namespace bms
