#pragma once

// Writes reply lines to a connection's device, with the faults of FaultOptions applied:
// malformed lines, lines split over several timed writes, a limit on the lines sent, and
// silence: lines given while silent are dropped, as a peer that stopped talking drops them.

#include "fault_options.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <deque>

namespace bms::sim {

class LineWriter : public QObject {
    Q_OBJECT
public:
    LineWriter(QIODevice* device, const FaultOptions& faults, std::uint32_t bmcNumber,
               QObject* parent = nullptr);

    // Queues one line ending in CR LF; ignored once the line limit has been reached and while
    // silent.
    void send(const QString& line);
    // Silent: nothing queued or given from now on is written, until speaking again.
    void setSilent(bool silent);
    bool silent() const { return silent_; }
    // Nothing waits to be written.
    bool idle() const { return queue_.empty(); }

signals:
    // The last queued line has been written.
    void drained();
    // The limit of FaultOptions::dropAfter has been reached; nothing more will be written.
    void lineLimitReached();
    // FaultOptions::silentAfter lines have been written; the writer has gone silent.
    void silenceReached();

private:
    QByteArray withFaults(const QString& line);
    void writeNextPiece();
    void finishLine();

    QPointer<QIODevice> device_;
    FaultOptions faults_;
    std::uint32_t bmcNumber_;
    std::deque<QByteArray> queue_;
    qsizetype writtenOfFront_ = 0;
    qint64 linesQueued_ = 0;
    qint64 linesWritten_ = 0;
    int malformations_ = 0;
    int pieces_ = 0;
    bool stopped_ = false;
    bool silent_ = false;
    QTimer pieceTimer_;
};

}  // namespace bms::sim
