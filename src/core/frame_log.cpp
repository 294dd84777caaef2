/*
 * Turns wire bytes into Latin-1 text for the attached sink, password words masked; sent lines are
 * counted even with no sink.
 */
#include "core/frame_log.h"

#include "core/line_protocol.h"

namespace bms {

void FrameLogSink::appendReceivedLine(QByteArrayView line) {
    appendReceived(QString::fromLatin1(maskedSecretWords(line)));
}

void FrameLog::logReceivedLine(QByteArrayView line) {
    if (sink_) sink_->appendReceivedLine(line);
}

void FrameLog::logSent(QByteArrayView line) {
    if (sink_) sink_->appendSent(QString::fromLatin1(maskedForLog(line)));
    ++sentLines_;
}

}  // namespace bms
