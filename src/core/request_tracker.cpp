/*
 * Keeps one Wait per label in waits_, each with its own single-shot timer, so a label has at most
 * one request running. start replaces a running request and gives the replaced one a late window,
 * a time until which one answer is still taken as its own. answer consumes late windows before
 * completing the current request. expire handles a timer that fires: it marks the label and
 * reports a write to the observers. It then runs the sender's callback. Sent writes and outcomes
 * are passed to every registered observer.
 */
#include "core/request_tracker.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>

#include <algorithm>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

qint64 nowMs() {
    // Milliseconds of the monotonic clock, used as the timestamps in lateUntil.
    return QDeadlineTimer::current().deadline();
}

}  // namespace

RequestTracker::RequestTracker(const ControlIndex& main, QObject* parent)
    : QObject(parent), main_(main) {}

const char* RequestTracker::noAnswerText() {
    return "No answer";
}

void RequestTracker::setDeadline(int milliseconds) {
    // Values outside the user setting's range are pulled to its nearest end; running timers keep
    // the interval they started with.
    deadlineMs_ = std::clamp(milliseconds, UserSettings::kMinAnswerDeadlineMs,
                             UserSettings::kMaxAnswerDeadlineMs);
}

RequestTracker::Wait& RequestTracker::waitOf(QLabel* label) {
    auto found = waits_.find(label);
    if (found != waits_.end()) return *found;
    // The entry is created on first use of a label; its timer is a child of the tracker.
    Wait& wait = waits_[label];
    wait.label = label;
    wait.timer = new QTimer(this);
    wait.timer->setSingleShot(true);
    connect(wait.timer, &QTimer::timeout, this, [this, label] { expire(label); });
    // A window that closes takes its labels and their waits with it.
    connect(label, &QObject::destroyed, this, [this, label] {
        const auto gone = waits_.find(label);
        if (gone == waits_.end()) return;
        // The timer is deleted together with the entry, so no wait survives for a label that no
        // longer exists.
        delete gone->timer;
        waits_.erase(gone);
    });
    return wait;
}

void RequestTracker::start(QLabel* label, Kind kind, std::function<void()> noAnswer) {
    Wait& wait = waitOf(label);
    dropLate(wait);
    // A request still running is replaced, and its answer gets a late window of one deadline from
    // now. Example with a 1000 ms deadline: A starts at t=0 and B at t=400, so lateUntil is 1400.
    // An answer at 600 is taken as A's and discarded; the next one completes B.
    if (wait.timer->isActive()) wait.lateUntil.push_back(nowMs() + deadlineMs_);
    wait.kind = kind;
    wait.noAnswer = std::move(noAnswer);
    wait.timer->start(deadlineMs_);
}

void RequestTracker::startRead(QLabel* label, std::function<void()> noAnswer) {
    start(label, Kind::Read, std::move(noAnswer));
}

void RequestTracker::startWrite(QLabel* label, const QString& valueSent, QByteArrayView id,
                                QByteArrayView word1, QByteArrayView word2,
                                std::function<void()> noAnswer) {
    start(label, Kind::Write, std::move(noAnswer));
    // Built after start but before the caller sets "Wait", so valueBefore is what the label showed
    // until now.
    const SentRequest request{windowNameOf(label), label->objectName(), label->text(),
                              valueSent,           id.toByteArray(),    word1.toByteArray(),
                              word2.toByteArray()};
    for (RequestObserver* observer : observers_) observer->requestSent(request);
    emit writeStarted(label);
}

void RequestTracker::startReadBack(QLabel* label, std::function<void()> noAnswer) {
    start(label, Kind::ReadBack, std::move(noAnswer));
}

void RequestTracker::dropLate(Wait& wait) const {
    const qint64 now = nowMs();
    // Windows that have passed are dropped, so an answer after them counts for the newest request.
    std::erase_if(wait.lateUntil, [now](qint64 until) { return until < now; });
}

bool RequestTracker::answer(const QLabel* label) {
    const auto found = waits_.find(label);
    if (found == waits_.end()) return false;
    Wait& wait = *found;
    dropLate(wait);
    if (!wait.lateUntil.empty()) {
        // One late answer uses up one window, the earliest pushed.
        wait.lateUntil.erase(wait.lateUntil.begin());
        return false;
    }
    // With no timer running, the request already expired or was completed, so a second answer
    // returns false.
    if (!wait.timer->isActive()) return false;
    wait.timer->stop();
    emit answered(label);
    return true;
}

bool RequestTracker::idle() const {
    return std::none_of(waits_.cbegin(), waits_.cend(),
                        [](const Wait& wait) { return wait.timer->isActive(); });
}

bool RequestTracker::waiting(const QLabel* label) const {
    const auto found = waits_.constFind(label);
    return found != waits_.constEnd() && found->timer->isActive();
}

void RequestTracker::expire(const QLabel* label) {
    const auto found = waits_.find(label);
    // A null QPointer means the label is gone, so there is nothing to show or report.
    if (found == waits_.end() || !found->label) return;
    Wait& wait = *found;
    // The request that missed its deadline gets a late window starting now, so its answer, if it
    // comes soon, is not taken for a later request's.
    wait.lateUntil.push_back(nowMs() + deadlineMs_);
    QLabel* shown = wait.label;
    // A read-back leaves the label alone: it still shows the value the save put there.
    if (wait.kind != Kind::ReadBack) shown->setText(translated(noAnswerText(), main_));
    if (wait.kind == Kind::Write) report(shown, RequestOutcome::NoAnswer, shown->text());
    // The callback may start a new request of this label, which must not be undone here.
    const std::function<void()> noAnswer = std::exchange(wait.noAnswer, {});
    // The signal goes out before the sender's callback runs.
    emit this->noAnswer(shown);
    if (noAnswer) noAnswer();
}

void RequestTracker::report(const QLabel* label, RequestOutcome outcome, const QString& value,
                            bool matches) {
    emit ended(label, outcome);
    // ended is emitted in any case; the record for observers is built only when some observer is
    // registered.
    if (observers_.empty()) return;
    const RequestEnd end{windowNameOf(label), label->objectName(), outcome, value, matches};
    for (RequestObserver* observer : observers_) observer->requestEnded(end);
}

void RequestTracker::addObserver(RequestObserver* observer) {
    observers_.push_back(observer);
}

void RequestTracker::removeObserver(RequestObserver* observer) {
    // Every occurrence of the observer is removed, so adding it twice is undone by one call.
    std::erase(observers_, observer);
}

QString windowNameOf(const QLabel* label) {
    const QWidget* window = label->window();
    return window ? window->objectName() : QString();
}

}  // namespace bms
