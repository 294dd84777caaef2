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

namespace bms {

class FrameLog;

class LinkManager : public QObject, public LinkWriter {
    Q_OBJECT
public:
    // A line end longer than this is not coming: the receive buffer is dropped.
    static constexpr int kMaxPendingBytes = 4096;
    static constexpr int kConnectTimeoutMs = 5000;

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
    // The serial device or the TCP peer went away while the link was in use.
    void linkLost();
    // One more line was received (the flash and the counter label follow it).
    void lineReceived(qint64 count);

private:
    void readSerial();
    void readTcp();
    void deliver(QByteArrayView line);
    void dropOverlongBuffer(QByteArray& buffer);
    void onTcpStateChanged(QAbstractSocket::SocketState state);
    void onSerialError(QSerialPort::SerialPortError error);
    void clearBuffers();

    Gateway& gateway_;
    FrameLog& log_;
    QSerialPort serial_;
    QTcpSocket tcp_;
    QTimer connectTimeout_;
    QByteArray serialBuffer_;
    QByteArray tcpBuffer_;
    qint64 receivedLines_ = 0;
    bool tcpWanted_ = false;  // a connection we asked for and have not closed
};

}  // namespace bms
