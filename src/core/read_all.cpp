/*
 * Runs a read-all as a StepSequence: start stores the steps and hands the sequence a function that
 * sends each step's request in turn, while the request tracker's answered and noAnswer signals end
 * the step whose label is current. Each finished step becomes a progressed signal, and the
 * sequence keeps every step's outcome, from which the unanswered rows are listed. The object is a
 * child of the window it reads and watches that window for its Close event.
 */
#include "core/read_all.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "controls/row_caption.h"
#include "core/link_manager.h"
#include "core/main_context.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

// A step whose request never reached the deadline's watch (its label is gone, say) still ends.
constexpr int kDeadlineSlackMs = 1000;

}  // namespace

ReadAll::ReadAll(MainContext& main, QWidget& window) : QObject(&window), main_(main) {
    window.installEventFilter(this);
    RequestTracker& requests = main.requests();
    // Answers for every label arrive here; isCurrent lets through only the one being waited for.
    connect(&requests, &RequestTracker::answered, this, &ReadAll::onAnswered);
    connect(&requests, &RequestTracker::noAnswer, this, &ReadAll::onNoAnswer);
    connect(&sequence_, &StepSequence::stepFinished, this,
            [this](int index) { emit progressed(index + 1, total()); });
    connect(&sequence_, &StepSequence::finished, this, &ReadAll::finished);
}

bool ReadAll::linkOpen() const {
    const LinkManager& links = main_.links();
    return links.isSerialOpen() || links.isTcpConnected();
}

bool ReadAll::start(std::vector<ReadAllStep> steps) {
    if (isRunning() || !linkOpen()) return false;
    steps_ = std::move(steps);
    // The sequence's own timeout is one second past the tracker's deadline, so normally the
    // tracker's noAnswer ends a step first.
    sequence_.setTimeoutMs(main_.requests().deadline() + kDeadlineSlackMs);
    emit progressed(0, total());
    // After the link closed, the rows left are not asked: each would only wait out its deadline.
    return sequence_.start(steps_.size(), [this](std::size_t index) {
        const ReadAllStep& step = steps_[index];
        // The step counts as not sent when its label was deleted, the link has closed or its send
        // did nothing.
        return step.label && linkOpen() && step.send();
    });
}

void addButtonRead(std::vector<ReadAllStep>& steps, QAbstractButton* button, QLabel* label) {
    const auto pressable = [button] { return button->isEnabled() && !button->isHidden(); };
    // A button that cannot be pressed now adds no step, so it is not counted in the total.
    if (!pressable()) return;
    steps.push_back({label, [button, pressable] {
                         if (!pressable()) return false;
                         button->click();
                         return true;
                     }});
}

QList<QPointer<QLabel>> ReadAll::unansweredLabels() const {
    QList<QPointer<QLabel>> labels;
    const auto& results = sequence_.results();
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].outcome != StepSequence::Outcome::Value) labels.append(steps_[i].label);
    return labels;
}

QStringList ReadAll::unanswered() const {
    return rowCaptionsOf(unansweredLabels());
}

QStringList rowCaptionsOf(const QList<QPointer<QLabel>>& labels) {
    QStringList captions;
    for (const QPointer<QLabel>& label : labels) {
        if (!label) continue;
        const QString caption = rowCaption(label);
        // A deleted label is skipped; a row without a caption is named by the label's object name.
        captions.append(caption.isEmpty() ? label->objectName() : caption);
    }
    return captions;
}

bool ReadAll::isCurrent(const QLabel* label) const {
    // An answer for another label, or one that comes while no step is waiting, leaves the sequence
    // as it is.
    return sequence_.waiting() && steps_[sequence_.current()].label == label;
}

void ReadAll::onAnswered(const QLabel* label) {
    if (isCurrent(label)) sequence_.finishStep(StepSequence::Outcome::Value);
}

void ReadAll::onNoAnswer(const QLabel* label) {
    if (isCurrent(label)) sequence_.finishStep(StepSequence::Outcome::NoAnswer);
}

bool ReadAll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) cancel();
    // The event is passed on, so the window still closes.
    return QObject::eventFilter(watched, event);
}

}  // namespace bms
