/*
 * Serves one peer over an already open device: incoming bytes go through the line buffer, each
 * line goes to the session, and every answer is queued on the LineWriter. When a burst rate is
 * set, a timer also sends summary lines paced by a monotonic clock, independently of requests. The
 * closing_ and closed_ flags are shared by every path: close() waits for the writer to drain,
 * closeNow() hangs up in order, reset() aborts, and each ends in finish(), which emits finished()
 * once.
 */
#include "sim_connection.h"

#include "core/platform.h"

#include <QAbstractSocket>
#include <QSerialPort>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace bms::sim {

namespace {

// A burst tick sends every line due by then, so high rates need no 1 ms timer, and a stalled
// event loop does not flood the peer afterwards beyond this many lines per tick.
constexpr int kMaxBurstTickMs = 100;
constexpr qint64 kMaxBurstLinesPerTick = 10000;

}  // namespace

SimConnection::SimConnection(QIODevice* device, std::unique_ptr<LineSession> session,
                             const BmcResponder& responder, const FaultOptions& faults,
                             QObject* parent)
    : QObject(parent),
      device_(device),
      session_(std::move(session)),
      responder_(responder),
      writer_(device, faults, responder.bmcNumber()),
      resetMidLine_(faults.resetMidLine),
      burstRate_(faults.burstRate) {
    // Parenting the device to this object makes it die with the connection, which the destructor
    // relies on.
    device_->setParent(this);
    connect(device_, &QIODevice::readyRead, this, &SimConnection::readLines);
    // On the writer's line limit the fault options pick between cutting a line in half with a
    // reset and an orderly close.
    connect(&writer_, &LineWriter::lineLimitReached, this, [this] {
        if (resetMidLine_) {
            logTo(responder_.log(),
                  QStringLiteral("resetting the connection after the line limit"));
            resetMidLine();
            return;
        }
        logTo(responder_.log(), QStringLiteral("closing the connection after the line limit"));
        closeNow();
    });
    connect(&writer_, &LineWriter::silenceReached, this, [this] {
        logTo(responder_.log(),
              QStringLiteral("silent after the line limit; the connection stays open"));
    });
    // close() defers to this signal when the writer still had lines queued.
    connect(&writer_, &LineWriter::drained, this, [this] {
        if (closing_) closeNow();
    });
    if (auto* socket = qobject_cast<QAbstractSocket*>(device_)) {
        // LowDelayOption turns off Nagle batching, so with split writes each small write tends to
        // leave as its own segment.
        socket->setSocketOption(QAbstractSocket::LowDelayOption,
                                QVariant(faults.splitWrites ? 1 : 0));
        connect(socket, &QAbstractSocket::disconnected, this, &SimConnection::finish);
    } else if (auto* port = qobject_cast<QSerialPort*>(device_)) {
        connect(port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            // Only ResourceError, a device that went away, ends the connection; other serial
            // errors are ignored here.
            if (e != QSerialPort::ResourceError) return;
            logTo(responder_.log(), QStringLiteral("serial device lost"));
            device_->close();
            finish();
        });
    }
    if (burstRate_ > 0.0) {
        // Example: 50 lines/s gives 20 ms ticks; 2000 lines/s gives 0, raised to 1 ms; 2 lines/s
        // gives 500, lowered to 100 ms.
        burstTimer_.setInterval(
            std::clamp(static_cast<int>(1000.0 / burstRate_), 1, kMaxBurstTickMs));
        connect(&burstTimer_, &QTimer::timeout, this, &SimConnection::sendBurst);
        burstTimer_.start();
        burstClock_.start();
    }
    // The pattern is repeated until long enough, then cut to the exact count: 40 bytes takes three
    // copies, 54 bytes, truncated to 40.
    if (faults.garbageBytes > 0) {
        QByteArray garbage;
        garbage.reserve(faults.garbageBytes);
        while (garbage.size() < faults.garbageBytes) garbage.append("0123456789ABCDEF,T");
        garbage.truncate(faults.garbageBytes);
        device_->write(garbage);
    }
    // Data that arrived before the connection was set up.
    if (device_->bytesAvailable() > 0) readLines();
}

SimConnection::~SimConnection() {
    // The device is deleted with this object; its last signals must not reach a half-destroyed
    // connection.
    device_->disconnect(this);
}

// With nothing queued the connection closes at once; otherwise the drained handler finishes the
// job.
void SimConnection::close() {
    closing_ = true;
    if (writer_.idle()) closeNow();
}

void SimConnection::readLines() {
    const QList<QByteArray> lines = buffer_.append(device_->readAll());
    for (const QByteArray& line : lines) {
        // Once a reply has asked to close, the remaining lines of the same read get no answer.
        if (closing_) return;
        // Latin-1 maps each byte to one character, so no byte is lost or merged.
        const SessionReply reply = session_->handleLine(QString::fromLatin1(line));
        for (const QString& answer : reply.lines) writer_.send(answer);
        if (reply.closeAfterReply) close();
    }
}

void SimConnection::sendBurst() {
    if (closing_ || !session_->serving()) return;
    // Example: 20 lines/s after 1550 ms gives floor(31.0) = 31 due; with 28 sent, this tick sends
    // 3.
    const auto due = static_cast<qint64>(std::floor(burstClock_.elapsed() * burstRate_ / 1000.0));
    const qint64 count = std::min(due - burstLinesSent_, kMaxBurstLinesPerTick);
    const QStringList summary = responder_.summaryLines();
    for (qint64 i = 0; i < count && !closing_; ++i) {
        // The summary lines are cycled in order: with 6 lines and 7 already sent, index 1 goes
        // next.
        writer_.send(summary[static_cast<qsizetype>(burstLinesSent_ % summary.size())]);
        ++burstLinesSent_;
    }
    // Lines skipped by the per-tick limit are not made up for later.
    burstLinesSent_ = std::max(burstLinesSent_, due);
}

// Idempotent through closed_; sockets finish through disconnected(), other devices once their
// write buffer is empty.
void SimConnection::closeNow() {
    if (closed_) return;
    closing_ = true;
    burstTimer_.stop();
    if (auto* socket = qobject_cast<QAbstractSocket*>(device_)) {
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            finish();
        } else {
            socket->disconnectFromHost();  // writes what is pending, then disconnected()
        }
        return;
    }
    if (device_->bytesToWrite() == 0) {
        device_->close();
        finish();
        return;
    }
    // Each bytesWritten re-checks the buffer, and the device closes only when nothing remains to
    // write.
    connect(device_, &QIODevice::bytesWritten, this, [this] {
        if (device_->bytesToWrite() > 0) return;
        device_->close();
        finish();
    });
}

void SimConnection::resetMidLine() {
    if (closed_) return;
    const QStringList summary = responder_.summaryLines();
    // Half of the first summary line, for example 20 of 41 bytes, so the peer sees a line that
    // never ends.
    const QByteArray line = summary.constFirst().toLatin1();
    device_->write(line.left(line.size() / 2));
    reset();
}

void SimConnection::reset() {
    if (closed_) return;
    if (auto* socket = qobject_cast<QAbstractSocket*>(device_)) {
        // The flush hands queued bytes to the system before the abort.
        socket->flush();
        platform::abortWithReset(*socket);
    } else {
        device_->close();
    }
    finish();
}

// Guarded by closed_ so finished() is emitted once, however many paths lead here.
void SimConnection::finish() {
    if (closed_) return;
    closed_ = true;
    closing_ = true;
    burstTimer_.stop();
    emit finished();
}

}  // namespace bms::sim
