#pragma once

// The change journal's files: one JSON Lines file per UTC day, "changes-YYYY-MM-DD.jsonl" in
// one folder. Each line is written whole or not at all and synced to the disk before the next,
// so that neither a full disk nor a crash leaves half an entry behind. A line the disk does not
// take stays in memory, in order with those after it, and is written when the disk takes it
// again: at the next entry, or on a timer meanwhile.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

#include "controls/period_timer.h"

namespace bms {

// What the journal needs of the disk its files are on; a test gives it a disk that fills up.
class JournalDisk {
public:
    virtual ~JournalDisk() = default;
    // Opens `path` to append to, creating its folder and the file when missing.
    virtual bool open(const QString& path) = 0;
    virtual void close() = 0;
    // The open file's whole content, and its size.
    virtual QByteArray readAll() = 0;
    virtual qint64 size() = 0;
    // Appends `bytes`; how many the disk took, which a full disk makes fewer, or -1.
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Cuts the file back to `size` bytes.
    virtual bool truncate(qint64 size) = 0;
    // Returns once what was written is on the disk itself.
    virtual bool sync() = 0;
    // Why the last operation failed, in the system's words.
    virtual QString errorText() const = 0;
};

// The files on this machine's disks.
std::unique_ptr<JournalDisk> localJournalDisk();

class ChangeJournalFile : public QObject {
    Q_OBJECT
public:
    // How often lines not yet written are tried again.
    static constexpr int kRetryMs = 5000;

    explicit ChangeJournalFile(QString folder,
                               std::unique_ptr<JournalDisk> disk = localJournalDisk(),
                               QObject* parent = nullptr);

    // Appends `line` to the file of the UTC date of `time`, after any lines still waiting; false
    // while lines wait, this one among them.
    bool append(const QDateTime& time, const QJsonObject& line);
    // Tries the waiting lines again; the timer calls it while there are any.
    void writeWaiting();
    // Writes to `disk` from now on (a test's disk that fills up).
    void setDisk(std::unique_ptr<JournalDisk> disk);

    // The lines the disk has not taken yet, and why the last attempt failed.
    int waitingLines() const { return int(waiting_.size()); }
    const QString& failure() const { return failure_; }

    const QString& folder() const { return folder_; }
    QString pathFor(const QDate& utcDate) const;

signals:
    // The count of lines waiting changed: lines began to wait, more wait, or all were written.
    void waitingChanged();

private:
    struct Line {
        QDate date;
        QByteArray bytes;
    };

    bool openFor(const QDate& date);
    bool writeWhole(const Line& line);

    QString folder_;
    std::unique_ptr<JournalDisk> disk_;
    QDate openDate_;  // of the file open; invalid while none is
    std::deque<Line> waiting_;
    QString failure_;
    int reported_ = 0;  // the count of waiting lines last signalled
    PeriodTimer retry_;
};

// The entries of a journal file's text, one object per whole line. A last line without its line
// break is what a crash left of an entry being written, and is skipped.
std::vector<QJsonObject> journalLines(const QByteArray& text);

}  // namespace bms
