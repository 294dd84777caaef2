#include "core/link_manager.h"

#include <QFileInfo>

#include <utility>

#include "core/frame_log.h"

namespace bms {

LinkManager::LinkManager(Gateway& gateway, FrameLog& log, QObject* parent)
    : QObject(parent), gateway_(gateway), log_(log) {
    connect(&serial_, &QSerialPort::readyRead, this, [this] { onReadyRead(serialPending_); });
    connect(&serial_, &QSerialPort::errorOccurred, this, &LinkManager::onSerialError);
    connect(&tcp_, &QTcpSocket::readyRead, this, [this] { onReadyRead(tcpPending_); });
    receivePass_.setSingleShot(true);
    receivePass_.setInterval(kReceivePassMs);
    connect(&receivePass_, &QTimer::timeout, this, &LinkManager::onReceivePassEnd);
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
    serialDevice_ = QFileInfo(port).canonicalFilePath();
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
    serialLines_.clear();
    tcpLines_.clear();
    serialPending_ = false;
    tcpPending_ = false;
    receivePass_.stop();
}

// Data that arrives while a pass is still recent waits for its end, the device keeps it;
// unless it may be the reply to a line just sent.
void LinkManager::onReadyRead(bool& pending) {
    pending = true;
    if (!receivePass_.isActive() || std::exchange(replyDue_, false)) onReceivePassEnd();
}

void LinkManager::onReceivePassEnd() {
    if (handlePendingData()) receivePass_.start();
}

bool LinkManager::handlePendingData() {
    if (!serialPending_ && !tcpPending_) return false;
    const qint64 before = receivedLines_;
    if (std::exchange(serialPending_, false)) readSerial();
    if (std::exchange(tcpPending_, false)) readTcp();
    if (receivedLines_ != before) emit linesReceived(receivedLines_);
    return true;
}

void LinkManager::writeSerial(QByteArrayView line) {
    if (!serial_.isOpen()) return;
    serial_.write(line.data(), line.size());
    replyDue_ = true;
}

void LinkManager::writeTcp(QByteArrayView line) {
    if (!isTcpConnected()) return;
    tcp_.write(line.data(), line.size());
    replyDue_ = true;
}

void LinkManager::readSerial() {
    // A line may close the link: what follows it is not read.
    const auto sink = [this](QByteArrayView line) {
        deliver(line);
        return serial_.isOpen();
    };
    if (!serialLines_.append(serial_.readAll(), sink)) reportDroppedBytes();
}

void LinkManager::readTcp() {
    const auto sink = [this](QByteArrayView line) {
        deliver(line);
        return tcpWanted_;
    };
    if (!tcpLines_.append(tcp_.readAll(), sink)) reportDroppedBytes();
}

void LinkManager::deliver(QByteArrayView line) {
    ++receivedLines_;
    gateway_.dispatchLine(line);
}

void LinkManager::reportDroppedBytes() {
    log_.logReceived(
        QStringLiteral("Dropped %1 bytes without a line end (wrong speed?)").arg(kMaxPendingBytes));
}

void LinkManager::onTcpStateChanged(QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::ConnectedState && tcpWanted_) {
        connectTimeout_.stop();
        emit tcpConnected();
    } else if (state == QAbstractSocket::UnconnectedState && tcpWanted_) {
        const bool wasConnecting = connectTimeout_.isActive();
        // What the peer sent before it closed is handled first.
        handlePendingData();
        if (!tcpWanted_) return;  // a line closed the link
        tcpWanted_ = false;
        connectTimeout_.stop();
        if (wasConnecting) {
            emit tcpFailed();
            return;
        }
        // The system reports a reset by the peer as an ordinary close (ECONNRESET reads as the
        // end of the data), so both are said alike.
        if (tcp_.error() == QAbstractSocket::RemoteHostClosedError)
            emit linkLost(QStringLiteral("the peer closed the connection"), {});
        else
            emit linkLost(QStringLiteral("network error: %1"), tcp_.errorString());
    }
}

void LinkManager::onSerialError(QSerialPort::SerialPortError error) {
    // Errors while opening are reported by openSerial itself.
    if (error == QSerialPort::NoError || !serial_.isOpen()) return;
    const bool gone = error == QSerialPort::ResourceError ||
                      error == QSerialPort::DeviceNotFoundError || serialDeviceGone();
    if (!gone && error != QSerialPort::PermissionError && error != QSerialPort::ReadError) return;
    const QString detail = serial_.errorString();
    handlePendingData();
    if (!serial_.isOpen()) return;  // a line closed the link
    serial_.close();
    if (gone)
        emit linkLost(QStringLiteral("the serial device is gone"), {});
    else
        emit linkLost(QStringLiteral("read error: %1"), detail);
}

// A read error on a device file that no longer exists is a device that went away: a
// pseudo-terminal whose other side closed, an adapter pulled out.
bool LinkManager::serialDeviceGone() const {
    return !serialDevice_.isEmpty() && !QFileInfo::exists(serialDevice_);
}

}  // namespace bms
