/*
 * Records each write the request tracker reports and how it ended. requestSent builds a
 * JournalEntry from the request, the BMC number edit, the row's caption and the masked frame. It
 * appends a "sent" line to the day file and keeps the entry in a bounded deque. requestEnded finds
 * the newest entry of the same window and control still waiting for that kind of outcome, fills it
 * in, appends an "outcome" line carrying the entry's id, and signals the entry's running number.
 * The file's waitingChanged signal drives sayWaitingLines, which raises the error notice.
 */
#include "core/change_journal.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QUuid>

#include "controls/control_index.h"
#include "controls/row_caption.h"
#include "controls/run_time_texts.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/line_protocol.h"
#include "core/main_context.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

// UTC with milliseconds, so every line's time reads the same whatever the machine's time zone.
QString utcText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

// These names are what the file's "outcome" field and the CSV outcome column hold; the empty
// return is reached only by a value outside the enum.
QString outcomeName(RequestOutcome outcome) {
    switch (outcome) {
        case RequestOutcome::Done:
            return QStringLiteral("done");
        case RequestOutcome::Refused:
            return QStringLiteral("refused");
        case RequestOutcome::NoAnswer:
            return QStringLiteral("no answer");
        case RequestOutcome::ReadBack:
            return QStringLiteral("read back");
        case RequestOutcome::ReadBackNoAnswer:
            return QStringLiteral("read back: no answer");
    }
    return {};
}

ChangeJournal::ChangeJournal(MainContext& main, const QString& folder, QObject* parent)
    : QObject(parent), main_(main), file_(folder) {
    // Every change of the file's waiting count, including the drop back to zero, reaches
    // sayWaitingLines.
    connect(&file_, &ChangeJournalFile::waitingChanged, this, &ChangeJournal::sayWaitingLines);
}

// Each line more that the disk did not take is said; the status line keeps saying it until
// every line is written.
void ChangeJournal::sayWaitingLines() {
    const int waiting = file_.waitingLines();
    // Only growth raises the notice: 0 to 1 raises, 1 to 3 raises again, and 3 to 0 stays quiet
    // but resets the count, so the next failure raises anew.
    if (waiting > waitingLines_)
        main_.errors().raise(
            translated("The change journal cannot be written to disk (%1): %2 lines are kept "
                       "in memory and written when the disk takes them",
                       main_.controls())
                .arg(file_.failure())
                .arg(waiting));
    waitingLines_ = waiting;
}

// The frame as the frame monitor shows the line that carries it: a password's words masked.
QString ChangeJournal::frameText(const SentRequest& request) const {
    // A request with no data words is shown by its id alone, without building a line.
    if (request.word1.isEmpty() && request.word2.isEmpty()) return QString::fromLatin1(request.id);
    // The request is built into a whole line with the gateway's BMC hex and command "6", masked as
    // the frame monitor masks it, and the id and the two words are then taken back out of that
    // line.
    const QByteArray shown = maskedForLog(
        buildLine(main_.gateway().bmcHex(), "6", {request.id, request.word1, request.word2}));
    const LineFields fields(shown);
    return QStringList{fields[4], fields[5], fields[6]}.join(u' ');
}

QString ChangeJournal::rowCaptionOf(const QString& window, const QString& control) const {
    const ControlIndex* controls = nullptr;
    // The main window's own index is used directly; any other window is found through its id, and
    // a window with no index leaves the caption empty.
    if (window == main_.controls().window()->objectName()) {
        controls = &main_.controls();
    } else if (const std::optional<WindowId> id = windowIdByName(window)) {
        controls = main_.windows().controls(*id);
    }
    // An empty caption makes the journal window show the row by its control name.
    if (!controls || !controls->contains(control)) return {};
    return rowCaption(controls->widget(control));
}

// A label that shows a state word instead of a value shows no value.
QString ChangeJournal::knownValue(const QString& shown) const {
    // Empty, "*", the wait text, Done, Error and the no-answer text in either language all count
    // as state words. A label showing "Done" is stored as kUnknownValue, while "12.5" is kept as
    // it is.
    const QString text = shown.trimmed();
    const QString noAnswer = QString::fromLatin1(RequestTracker::noAnswerText());
    const bool state = text.isEmpty() || text == u'*' || text == WaitText || text == u"Done" ||
                       text == u"Error" || text == noAnswer ||
                       text == translated(noAnswer, Language::Chinese);
    return state ? QString(kUnknownValue) : text;
}

void ChangeJournal::requestSent(const SentRequest& request) {
    JournalEntry entry;
    // The id ties the later outcome lines to this sent line, since the two are written apart in
    // the file.
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.time = QDateTime::currentDateTimeUtc();
    entry.bmc = main_.controls().get<QLineEdit>("BMC编号编辑框")->text().trimmed();
    entry.window = request.window;
    entry.row = rowCaptionOf(request.window, request.control);
    entry.control = request.control;
    entry.valueBefore = knownValue(request.valueBefore);
    entry.valueSent = request.valueSent;
    entry.frame = frameText(request);

    // The line goes to the file before the entry moves into the deque. A line the disk refuses
    // stays waiting in the file object, so append's result is not needed here.
    file_.append(entry.time, {{"type", "sent"},
                              {"entry", entry.id},
                              {"time", utcText(entry.time)},
                              {"bmc", entry.bmc},
                              {"window", entry.window},
                              {"row", entry.row},
                              {"control", entry.control},
                              {"valueBefore", entry.valueBefore},
                              {"valueSent", entry.valueSent},
                              {"frame", entry.frame}});
    entries_.push_back(std::move(entry));
    // Past 5000 kept entries the oldest is dropped while added_ keeps counting: after 5001 sends
    // firstNumber() is 1.
    if (entries_.size() > kKeptEntries) entries_.pop_front();
    // The number emitted is added_ before the increment, so the first entry is number 0.
    emit entryAdded(added_++);
}

// The newest entry of the same row still waiting for this kind of outcome: a read-back follows
// a Done.
std::optional<std::size_t> ChangeJournal::pendingEntry(const RequestEnd& end) const {
    // Walks from newest to oldest; `i-- > 0` counts an unsigned index down without wrapping, and
    // an empty deque gives nullopt at once.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const JournalEntry& entry = entries_[i];
        if (entry.window != end.window || entry.control != end.control) continue;
        const bool readBack = end.outcome == RequestOutcome::ReadBack ||
                              end.outcome == RequestOutcome::ReadBackNoAnswer;
        // With two writes to one row, the first Done and the second still waiting, a Done end goes
        // to the second entry and a ReadBack end goes to the first.
        const bool waits =
            readBack ? entry.outcome == RequestOutcome::Done && !entry.readBack : !entry.outcome;
        if (waits) return i;
    }
    return std::nullopt;
}

void ChangeJournal::requestEnded(const RequestEnd& end) {
    const std::optional<std::size_t> found = pendingEntry(end);
    // An end with no waiting entry, for instance one whose entry was already dropped, writes
    // nothing and signals nothing.
    if (!found) return;
    JournalEntry& entry = entries_[*found];
    QJsonObject line{{"type", "outcome"},
                     {"entry", entry.id},
                     {"time", utcText(QDateTime::currentDateTimeUtc())},
                     {"outcome", outcomeName(end.outcome)}};
    // An empty string rather than none records that a read-back ended, and the file line carries
    // no value.
    if (end.outcome == RequestOutcome::ReadBackNoAnswer) {
        // No value, and neither matching nor differing.
        entry.readBack = QString();
        entry.readBackAnswered = false;
    } else if (end.outcome == RequestOutcome::ReadBack) {
        entry.readBack = end.value;
        entry.readBackMatches = end.matches;
        line.insert(QStringLiteral("value"), end.value);
        line.insert(QStringLiteral("matches"), end.matches);
    } else {
        // Setting the outcome stops this entry matching a later non-read-back end for the same
        // row.
        entry.outcome = end.outcome;
        entry.outcomeValue = end.value;
        line.insert(QStringLiteral("value"), end.value);
    }
    // The outcome's own time picks the file, so an outcome after midnight UTC lands in the next
    // day's file, away from its sent line.
    file_.append(QDateTime::currentDateTimeUtc(), line);
    // The deque index plus firstNumber gives the running number the window keys its rows by.
    emit entryChanged(firstNumber() + qint64(*found));
}

}  // namespace bms
