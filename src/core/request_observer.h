#pragma once

// What the tool learns about the writes it sends, for whoever keeps a record of them: every
// write as it goes out, and how it ended. The engines report through RequestTracker
// (request_tracker.h), which passes both on to every observer.

#include <QByteArray>
#include <QString>

namespace bms {

// A write as it was sent: the window and the value label its answer fills, what the label showed
// before, the value sent and the frame.
struct SentRequest {
    QString window;
    QString control;
    QString valueBefore;
    QString valueSent;
    QByteArray id;
    QByteArray word1;
    QByteArray word2;
};

enum class RequestOutcome : quint8 {
    Done,              // a write was acknowledged
    Refused,           // the answer carried another status than success
    NoAnswer,          // the deadline passed first
    ReadBack,          // the value read back after a save: `value`, and whether it `matches`
    ReadBackNoAnswer,  // the read-back after a save got no answer: it proves nothing either way
};

struct RequestEnd {
    QString window;
    QString control;
    RequestOutcome outcome = RequestOutcome::Done;
    QString value;  // what the label shows
    bool matches = true;
};

class RequestObserver {
public:
    virtual ~RequestObserver() = default;
    virtual void requestSent(const SentRequest& request) = 0;
    virtual void requestEnded(const RequestEnd& end) = 0;
};

}  // namespace bms
