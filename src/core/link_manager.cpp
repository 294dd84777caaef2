#include "core/link_manager.h"

#include <utility>

#include "core/frame_log.h"

namespace bms {

LinkManager::LinkManager(Gateway& gateway, FrameLog& log, QObject* parent)
    : QObject(parent), gateway_(gateway), log_(log) {
    connect(&serial_, &QSerialPort::readyRead, this, &LinkManager::readSerial);
    connect(&serial_, &QSerialPort::errorOccurred, this, &LinkManager::onSerialError);
    connect(&tcp_, &QTcpSocket::readyRead, this, &LinkManager::readTcp);
    connect(&tcp_, &QTcpSocket::stateChanged, this, &LinkManager::onTcpStateChanged);
    connectTimeout_.setSingleShot(true);
    connect(&connectTimeout_, &QTimer::timeout, this, [this] {
        tcpWanted_ = false;
        tcp_.abort();
        emit tcpFailed();
    });
}

// The sockets report their closing while they are destroyed: nobody listens any more.
LinkManager::~LinkManager() {
    tcp_.disconnect(this);
    serial_.disconnect(this);
}

bool LinkManager::openSerial(const QString& port, int baudRate) {
    clearBuffers();
    if (port.isEmpty()) return false;
    serial_.setPortName(port);
    serial_.setBaudRate(baudRate);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::TwoStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    return serial_.open(QIODevice::ReadWrite);
}

void LinkManager::openTcp(const QString& host, quint16 port) {
    clearBuffers();
    tcpWanted_ = true;
    tcp_.abort();
    connectTimeout_.start(kConnectTimeoutMs);
    tcp_.connectToHost(host, port);
}

void LinkManager::cancelTcp() {
    tcpWanted_ = false;
    connectTimeout_.stop();
    tcp_.abort();
}

void LinkManager::closeLinks() {
    cancelTcp();
    serial_.close();
    clearBuffers();
}

void LinkManager::clearBuffers() {
    serialBuffer_.clear();
    tcpBuffer_.clear();
}

void LinkManager::writeSerial(QByteArrayView line) {
    if (serial_.isOpen()) serial_.write(line.data(), line.size());
}

void LinkManager::writeTcp(QByteArrayView line) {
    if (isTcpConnected()) tcp_.write(line.data(), line.size());
}

// On the serial link a line feed ends a line and carriage returns are dropped; the gateway
// gets the line with CR LF.
void LinkManager::readSerial() {
    const QByteArray bytes = serial_.readAll();
    for (char c : bytes) {
        if (c == '\n') {
            serialBuffer_.append("\r\n");
            deliver(std::exchange(serialBuffer_, {}));
            if (!serial_.isOpen()) return;  // the line closed the link
        } else if (c != '\r') {
            serialBuffer_.append(c);
            if (serialBuffer_.size() > kMaxPendingBytes) dropOverlongBuffer(serialBuffer_);
        }
    }
}

// On TCP a CR LF ends a line; the gateway gets the line with its CR but without the LF.
void LinkManager::readTcp() {
    tcpBuffer_.append(tcp_.readAll());
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = tcpBuffer_.indexOf("\r\n", start);
        if (end < 0) break;
        // A copy: the line may close the link, which empties the buffer.
        const QByteArray line = tcpBuffer_.sliced(start, end + 1 - start);
        start = end + 2;
        deliver(line);
        if (!tcpWanted_) return;  // the line closed the link
    }
    tcpBuffer_.remove(0, start);
    if (tcpBuffer_.size() > kMaxPendingBytes) dropOverlongBuffer(tcpBuffer_);
}

void LinkManager::deliver(QByteArrayView line) {
    ++receivedLines_;
    emit lineReceived(receivedLines_);
    gateway_.dispatchLine(line);
}

void LinkManager::dropOverlongBuffer(QByteArray& buffer) {
    buffer.clear();
    log_.logReceived(
        QStringLiteral("Dropped %1 bytes without a line end (wrong speed?)").arg(kMaxPendingBytes));
}

void LinkManager::onTcpStateChanged(QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::ConnectedState && tcpWanted_) {
        connectTimeout_.stop();
        emit tcpConnected();
    } else if (state == QAbstractSocket::UnconnectedState && tcpWanted_) {
        const bool wasConnecting = connectTimeout_.isActive();
        tcpWanted_ = false;
        connectTimeout_.stop();
        emit(wasConnecting ? tcpFailed() : linkLost());
    }
}

void LinkManager::onSerialError(QSerialPort::SerialPortError error) {
    // Errors while opening are reported by openSerial itself.
    if (error == QSerialPort::NoError || !serial_.isOpen()) return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::PermissionError ||
        error == QSerialPort::DeviceNotFoundError) {
        serial_.close();
        emit linkLost();
    }
}

}  // namespace bms
