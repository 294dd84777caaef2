/*
 * Queues read-backs and runs them one at a time: add appends an entry and starts it when the queue
 * was empty, startNext registers the front entry's label with the request tracker and sends its
 * read, and take or the tracker's no-answer callback ends it through finish, which reports the
 * outcome and starts the next one. The front of entries_ is the read-back in flight. startOver
 * drops a row's queued read-backs and undoes what its last one showed.
 */
#include "core/read_back.h"

#include <QLabel>

#include "controls/colours.h"
#include "controls/display_language.h"
#include "controls/row_caption.h"
#include "controls/run_time_texts.h"
#include "core/main_context.h"
#include "core/request_tracker.h"

namespace bms {

ReadBackQueue::ReadBackQueue(MainContext& main, QObject* parent) : QObject(parent), main_(main) {}

void ReadBackQueue::add(QLabel* label, const QString& expected, std::function<void()> sendRead) {
    add(
        label, expected, [expected](const QString& found) { return found == expected; },
        std::move(sendRead));
}

void ReadBackQueue::add(QLabel* label, const QString& written, Check matches,
                        std::function<void()> sendRead) {
    entries_.push_back({label, written, std::move(matches), std::move(sendRead)});
    // Only the first entry starts here; later entries start from finish as those ahead of them
    // end.
    if (entries_.size() == 1) startNext();
}

void ReadBackQueue::startNext() {
    if (entries_.empty()) return;
    const Entry& next = entries_.front();
    // The callback given to the tracker ends this entry as unanswered.
    main_.requests().startReadBack(next.label, [this] { finish(std::nullopt, std::nullopt); });
    next.sendRead();
}

bool ReadBackQueue::take(QLabel* label, const QString& shown, const QString& found) {
    // An answer counts only for the front entry's label, and only when the tracker accepts it as
    // that read's answer; otherwise the caller handles it as an ordinary answer.
    if (entries_.empty() || entries_.front().label != label || !main_.requests().answer(label))
        return false;
    finish(shown, found);
    return true;
}

// Names the row, what was written and what the BMC holds instead.
QString ReadBackQueue::mismatchDetail(const Entry& entry, const QString& readBack) const {
    QString row = rowCaption(entry.label).trimmed();
    while (row.endsWith(u'：') || row.endsWith(u':')) row.chop(1);
    const QString values =
        inDisplayLanguage(main_.controls(), "写入 %1，读回 %2", "wrote %1, read back %2")
            .arg(entry.written, readBack);
    if (row.isEmpty()) return values;
    return inDisplayLanguage(main_.controls(), "%1：%2", "%1: %2").arg(row, values);
}

void ReadBackQueue::finish(const std::optional<QString>& value,
                           const std::optional<QString>& found) {
    if (entries_.empty()) return;
    // A copy, since erasing the front destroys the entry.
    const Entry done = entries_.front();
    entries_.erase(entries_.begin());
    const ControlIndex& controls = main_.controls();
    // With no answer, the tool tip shows the tracker's no-answer text in the display language.
    const QString shown = value.value_or(translated(RequestTracker::noAnswerText(), controls));
    done.label->setToolTip(translated("读回：%1", controls).arg(shown));
    if (!value) {
        main_.requests().report(done.label, RequestOutcome::ReadBackNoAnswer);
    } else {
        // A missing found value counts as a mismatch.
        const bool matches = found && done.matches(*found);
        if (!matches) {
            setTextColour(done.label, colour::Red);
            main_.errors().raise(mismatchDetail(done, *value));
        }
        main_.requests().report(done.label, RequestOutcome::ReadBack, *value, matches);
    }
    startNext();
}

void ReadBackQueue::startOver(QLabel* label) {
    if (!entries_.empty()) {
        const bool current = entries_.front().label == label;
        std::erase_if(entries_, [label](const Entry& entry) { return entry.label == label; });
        // The next entry starts only when the one in flight was removed; otherwise that one
        // carries on.
        if (current) startNext();
    }
    label->setToolTip({});
    // Only red is reset, so a colour set for another reason stays.
    if (colourOf(label, ColourRole::Text) == colour::Red) setTextColour(label, colour::Black);
}

}  // namespace bms
