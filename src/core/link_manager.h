#pragma once

// The two physical links that carry gateway lines: a serial port and a TCP client. Assembles
// received bytes into lines for the gateway, counts them, and reports a link that was lost
// without being asked.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include "core/gateway.h"
#include "core/line_assembler.h"

namespace bms {

class FrameLog;

class LinkManager : public QObject, public LinkWriter {
    Q_OBJECT
public:
    // A line end longer than this is not coming: the receive buffer is dropped.
    static constexpr int kMaxPendingBytes = LineAssembler::kMaxPendingBytes;
    static constexpr int kConnectTimeoutMs = 5000;
    // Received data is handled at most once in this time: during a burst each pass handles a
    // block of lines, and the windows those lines change are laid out and painted once per
    // pass instead of after every few lines. The first data after a line was sent is handled
    // at once, so that a reply (a read-all's, say, which sends the next request only then)
    // does not wait for the pass; other data waits at most this long.
    static constexpr int kReceivePassMs = 20;

    LinkManager(Gateway& gateway, FrameLog& log, QObject* parent = nullptr);
    ~LinkManager() override;

    bool openSerial(const QString& port, int baudRate);
    // Starts connecting; ends in tcpConnected() or tcpFailed().
    void openTcp(const QString& host, quint16 port);
    void cancelTcp();
    void closeLinks();

    bool isSerialOpen() const { return serial_.isOpen(); }
    bool isTcpConnected() const { return tcp_.state() == QAbstractSocket::ConnectedState; }

    qint64 receivedLines() const { return receivedLines_; }
    void resetReceivedLines() { receivedLines_ = 0; }

    void writeSerial(QByteArrayView line) override;
    void writeTcp(QByteArrayView line) override;

signals:
    void tcpConnected();
    void tcpFailed();
    // The serial device or the TCP peer went away while the link was in use. `cause` is an
    // English text of the run-time table ("the peer closed the connection"); where it has a
    // "%1", `detail`, the system's own words, goes there.
    void linkLost(const QString& cause, const QString& detail);
    // Lines were received: `count` is the total since the last reset (the flash and the
    // counter label follow it). Once per block of received data, not per line.
    void linesReceived(qint64 count);

private:
    void onReadyRead(bool& pending);
    void onReceivePassEnd();
    // Reads what waits on either link; false when nothing did.
    bool handlePendingData();
    void readSerial();
    void readTcp();
    void deliver(QByteArrayView line);
    void reportDroppedBytes();
    void onTcpStateChanged(QAbstractSocket::SocketState state);
    void onSerialError(QSerialPort::SerialPortError error);
    bool serialDeviceGone() const;
    void clearBuffers();

    Gateway& gateway_;
    FrameLog& log_;
    QSerialPort serial_;
    QString serialDevice_;  // the device file opened, links followed; empty where there is none
    QTcpSocket tcp_;
    QTimer connectTimeout_;
    QTimer receivePass_;
    bool serialPending_ = false;
    bool tcpPending_ = false;
    bool replyDue_ = false;  // a line went out, and no data arrived since
    LineAssembler serialLines_{LineAssembler::Framing::LineFeed};
    LineAssembler tcpLines_{LineAssembler::Framing::CarriageReturnLineFeed};
    qint64 receivedLines_ = 0;
    bool tcpWanted_ = false;  // a connection we asked for and have not closed
};

}  // namespace bms
