#pragma once

// One peer of the simulator: a TCP client or the serial port. Reads lines from the device,
// lets its session answer them and writes the answers through a LineWriter; optionally sends
// summary frames unprompted (burst). Emits finished() once the device is closed. Tests and the
// command line's faults may silence it, close it or reset it at any time.

#include "bmc_responder.h"
#include "fault_options.h"
#include "line_buffer.h"
#include "line_session.h"
#include "line_writer.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <memory>

namespace bms::sim {

class SimConnection : public QObject {
    Q_OBJECT
public:
    // Takes ownership of device, which must be open.
    SimConnection(QIODevice* device, std::unique_ptr<LineSession> session,
                  const BmcResponder& responder, const FaultOptions& faults,
                  QObject* parent = nullptr);
    ~SimConnection() override;

    // Stops sending anything, answers and bursts alike, while the connection stays open and
    // what the peer sends is still read; false speaks again.
    void setSilent(bool silent) { writer_.setSilent(silent); }
    // Closes the connection in order, as a peer that hangs up does.
    void closeNow();
    // Ends the connection at once with a reset (TCP RST), as a crashing peer's system does; a
    // serial device is simply closed.
    void reset();

signals:
    void finished();

private:
    // Closes the device once everything queued has been written.
    void close();
    void readLines();
    // Sends half a line more, then resets.
    void resetMidLine();
    void finish();
    void sendBurst();

    QIODevice* device_;
    std::unique_ptr<LineSession> session_;
    const BmcResponder& responder_;
    LineBuffer buffer_;
    LineWriter writer_;
    bool closing_ = false;
    bool closed_ = false;
    bool resetMidLine_;
    double burstRate_;
    QTimer burstTimer_;
    QElapsedTimer burstClock_;
    qint64 burstLinesSent_ = 0;
};

}  // namespace bms::sim
