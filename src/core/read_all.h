#pragma once

// Reads every readable row of a page or window, one request at a time: each read waits for its
// answer or for the answer deadline before the next goes out. A row whose answer did not come
// is listed as unanswered, never guessed. One per window; closing the window cancels it, and so
// does a second press of the button that started it (read_all_bar.h).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/step_sequence.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace bms {

class MainContext;

// One read: the value label its answer fills, and what sends the request, as the row's read
// button does; false when it sent nothing (the window's inputs changed since the start, say).
struct ReadAllStep {
    QPointer<QLabel> label;
    std::function<bool()> send;
};

// Appends a read that presses a row's own read button, unless the button is hidden or disabled
// now (or by the time its turn comes).
void addButtonRead(std::vector<ReadAllStep>& steps, QAbstractButton* button, QLabel* label);

// The captions of the rows of these value labels, as their window shows them now.
QStringList rowCaptionsOf(const QList<QPointer<QLabel>>& labels);

class ReadAll : public QObject {
    Q_OBJECT
public:
    // `window` is the window whose rows it reads: closing it cancels the sequence.
    ReadAll(MainContext& main, QWidget& window);

    // Starts unless a sequence is running or no link is open; false then.
    bool start(std::vector<ReadAllStep> steps);
    void cancel() { sequence_.cancel(); }
    bool isRunning() const { return sequence_.isRunning(); }
    int done() const { return int(sequence_.current()); }
    int total() const { return int(steps_.size()); }

    // The value labels of the rows that did not answer, in the order read.
    QList<QPointer<QLabel>> unansweredLabels() const;
    // Their rows' captions, as the window shows them now.
    QStringList unanswered() const;

signals:
    void progressed(int done, int total);
    void finished(bool cancelled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAnswered(const QLabel* label);
    void onNoAnswer(const QLabel* label);
    bool isCurrent(const QLabel* label) const;
    bool linkOpen() const;

    MainContext& main_;
    StepSequence sequence_;
    std::vector<ReadAllStep> steps_;
};

}  // namespace bms
