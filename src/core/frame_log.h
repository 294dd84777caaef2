#pragma once

// The engineer's view of the traffic: received lines and the tool's messages go to the frame
// monitor's receive pane, sent lines to its send pane. While no monitor is attached nothing is
// formatted or kept.

#include <QByteArrayView>
#include <QString>

namespace bms {

class FrameLogSink {
public:
    virtual ~FrameLogSink() = default;
    virtual void appendReceived(const QString& text) = 0;
    // A received line as the wire carried it. A sink that shows only some of the lines keeps
    // the bytes and makes the text of those it shows: by default each line's text is made at
    // once, its password words masked.
    virtual void appendReceivedLine(QByteArrayView line);
    virtual void appendSent(const QString& line) = 0;
};

class FrameLog {
public:
    void attach(FrameLogSink* sink) { sink_ = sink; }
    void detach(FrameLogSink* sink) {
        if (sink_ == sink) sink_ = nullptr;
    }
    bool isActive() const { return sink_ != nullptr; }

    void logReceived(const QString& text) {
        if (sink_) sink_->appendReceived(text);
    }
    // Lines that carry a password are shown with their password words masked.
    void logReceivedLine(QByteArrayView line);
    // Counted whether or not a monitor is attached.
    void logSent(QByteArrayView line);

    // The lines sent so far (while a line is being logged, those before it): each sent line
    // has its own number, however many go out between two status refreshes.
    qint64 sentLines() const { return sentLines_; }
    void resetSentLines() { sentLines_ = 0; }

private:
    FrameLogSink* sink_ = nullptr;
    qint64 sentLines_ = 0;
};

}  // namespace bms
