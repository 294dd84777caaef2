#pragma once

// The record of every write the tool sends and how it ended. It hears of both from the request
// tracker, names each write's row by its caption in the display language and its control name,
// keeps the newest entries in memory (a bounded count, so a day on site does not grow it), and
// appends every entry and every outcome to the day's file as it happens. A line the disk does
// not take raises the error notice.

#include <QDateTime>
#include <QObject>

#include <deque>
#include <optional>

#include "core/change_journal_file.h"
#include "core/request_observer.h"

namespace bms {

class MainContext;

struct JournalEntry {
    QString id;  // names the entry's outcome lines in the file
    QDateTime time;
    QString bmc;  // the BMC number, as the engineer typed it
    QString window;
    QString row;  // the row's caption in the display language at the time of the write
    QString control;
    QString valueBefore;  // kUnknownValue when none was shown or read
    QString valueSent;
    QString frame;                          // CAN id, word 1 and word 2, a password's words masked
    std::optional<RequestOutcome> outcome;  // Done, Refused or NoAnswer; none while waiting
    QString outcomeValue;                   // what the row's label showed then
    std::optional<QString> readBack;        // the value read back after a Done
    bool readBackMatches = true;
    bool readBackAnswered = true;  // false: the read-back got no answer, and `readBack` is empty
};

class ChangeJournal : public QObject, public RequestObserver {
    Q_OBJECT
public:
    static constexpr std::size_t kKeptEntries = 5000;
    static constexpr QLatin1StringView kUnknownValue{"unknown"};

    // The day files go to `folder`; `main` gives the BMC number, the windows and the language.
    ChangeJournal(MainContext& main, const QString& folder, QObject* parent = nullptr);

    void requestSent(const SentRequest& request) override;
    void requestEnded(const RequestEnd& end) override;

    // Oldest first; the entry numbers count every entry since the start, kept or not.
    const std::deque<JournalEntry>& entries() const { return entries_; }
    qint64 firstNumber() const { return added_ - qint64(entries_.size()); }
    const ChangeJournalFile& file() const { return file_; }
    ChangeJournalFile& file() { return file_; }

signals:
    void entryAdded(qint64 number);
    void entryChanged(qint64 number);

private:
    QString frameText(const SentRequest& request) const;
    QString rowCaptionOf(const QString& window, const QString& control) const;
    QString knownValue(const QString& shown) const;
    std::optional<std::size_t> pendingEntry(const RequestEnd& end) const;
    void sayWaitingLines();

    MainContext& main_;
    ChangeJournalFile file_;
    std::deque<JournalEntry> entries_;
    qint64 added_ = 0;
    int waitingLines_ = 0;  // of the file, when last told
};

// How an outcome is named in the file and in the CSV export.
QString outcomeName(RequestOutcome outcome);

}  // namespace bms
