#pragma once

// Sends a list of requests one after the other: each step sends its request and ends with its
// answer or when its time is up, and the next step starts from the event loop, never from inside
// a decoder. The owner sends each step's request and tells the sequence how it ended; the
// sequence never guesses: a step whose answer does not come in time ends as unanswered. The
// parameter backup and every read-all run on it; its owner's window cancels it when it goes.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <vector>

namespace bms {

class StepSequence : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Value,     // a read answered
        Done,      // a write was acknowledged
        Refused,   // the answer carried another status than success
        NotSent,   // nothing was sent (the content failed its check)
        NoAnswer,  // nothing came in time
    };
    struct Result {
        Outcome outcome;
        QString value;
    };
    // Sends the request of step `index`; false when nothing was sent.
    using Send = std::function<bool(std::size_t index)>;

    static constexpr int kDefaultTimeoutMs = 2000;

    explicit StepSequence(QObject* parent = nullptr);

    void setTimeoutMs(int ms) { timeout_.setInterval(ms); }
    // Starts `count` steps unless a sequence is running; false then.
    bool start(std::size_t count, Send send);
    // Stops at once; the results so far remain.
    void cancel();
    bool isRunning() const { return running_; }
    // Whether the current step's request is out and its end not yet known.
    bool waiting() const { return waiting_; }
    // The step running now: the number of steps ended.
    std::size_t current() const { return results_.size(); }
    std::size_t count() const { return count_; }
    const std::vector<Result>& results() const { return results_; }

    // The current step ended.
    void finishStep(Outcome outcome, const QString& value = {});
    // The current step sent a further request: its time starts again.
    void restartTimeout() { timeout_.start(); }

signals:
    void stepFinished(int index);
    void finished(bool cancelled);

private:
    void runStep();

    QTimer timeout_;
    QTimer next_;
    Send send_;
    std::size_t count_ = 0;
    std::vector<Result> results_;
    bool running_ = false;
    bool waiting_ = false;
};

}  // namespace bms
