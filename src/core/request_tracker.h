#pragma once

// The deadline of every request that waits for an answer, shared by all engines and windows.
// A request is known by the value label its answer fills. When the deadline passes first, the
// label shows "No answer" (in the display language) and whoever sent the request is told. An
// answer that comes after its request's deadline is still shown by its decoder, but it is late:
// it completes no newer request of the same label. It counts as late while the deadline runs
// once more after the one it missed; an answer later than that is taken for the newest
// request's.
//
// The tracker is also the one place that hears of every write sent and of every request's
// outcome, and passes both on to its observers (request_observer.h).

#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include "core/request_observer.h"
#include "core/user_settings.h"

class QLabel;
class QTimer;

namespace bms {

class ControlIndex;

class RequestTracker : public QObject {
    Q_OBJECT
public:
    // `main` gives the display language of the "No answer" text.
    RequestTracker(const ControlIndex& main, QObject* parent = nullptr);

    // Held to the range of the user setting; requests already waiting keep theirs.
    void setDeadline(int milliseconds);
    int deadline() const { return deadlineMs_; }
    // Whether a save that was acknowledged is read back and compared.
    void setVerification(bool on) { verification_ = on; }
    bool verification() const { return verification_; }

    // Starts the wait for the answer that fills `label`; a request of the same label still
    // waiting is replaced, and its answer will be late. When the deadline passes first, a read
    // or write shows "No answer" in the label (a write is also reported to the observers) and
    // `noAnswer` runs; a read-back after a save leaves the label alone and only runs
    // `noAnswer`. Call before the label shows "Wait": a write records what it showed.
    void startRead(QLabel* label, std::function<void()> noAnswer = {});
    void startWrite(QLabel* label, const QString& valueSent, QByteArrayView id,
                    QByteArrayView word1, QByteArrayView word2,
                    std::function<void()> noAnswer = {});
    void startReadBack(QLabel* label, std::function<void()> noAnswer);
    // An answer for `label` arrived: true when it completes the request waiting for it; false
    // when none waits, or when the answer is late.
    bool answer(const QLabel* label);
    bool waiting(const QLabel* label) const;
    // Whether no request waits for its answer.
    bool idle() const;

    // The outcome of a request, for the observers.
    void report(const QLabel* label, RequestOutcome outcome, const QString& value = {},
                bool matches = true);

    void addObserver(RequestObserver* observer);
    void removeObserver(RequestObserver* observer);

    // The text a label shows when its answer has not come by the deadline.
    static const char* noAnswerText();

signals:
    // The answer a request of this label waited for arrived.
    void answered(const QLabel* label);
    // A request of this label passed its deadline.
    void noAnswer(QLabel* label);
    // A write went out, and how a write ended: what a sequence of writes waits for.
    void writeStarted(const QLabel* label);
    void ended(const QLabel* label, RequestOutcome outcome);

private:
    enum class Kind : quint8 { Read, Write, ReadBack };
    struct Wait {
        QPointer<QLabel> label;
        Kind kind = Kind::Read;
        QTimer* timer = nullptr;
        std::function<void()> noAnswer;
        std::vector<qint64> lateUntil;  // per request that missed its deadline, in ms of the clock
    };

    Wait& waitOf(QLabel* label);
    void start(QLabel* label, Kind kind, std::function<void()> noAnswer);
    void expire(const QLabel* label);
    void dropLate(Wait& wait) const;

    const ControlIndex& main_;
    int deadlineMs_ = UserSettings::kDefaultAnswerDeadlineMs;
    bool verification_ = true;
    QHash<const QLabel*, Wait> waits_;
    std::vector<RequestObserver*> observers_;
};

// The window and control names by which a record knows a label.
QString windowNameOf(const QLabel* label);

}  // namespace bms
