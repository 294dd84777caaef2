#pragma once

// A TCP peer for the simulator in tests: collects what it receives as lines, split after
// CR LF as the tool splits them, and counts the blocks in which the data arrived.

#include <QByteArray>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>

namespace bms::sim::test {

class LineClient {
public:
    explicit LineClient(quint16 port) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            ++blocks_;
            buffer_ += socket_.readAll();
            for (qsizetype end = buffer_.indexOf("\r\n"); end >= 0; end = buffer_.indexOf("\r\n")) {
                lines_.append(QString::fromLatin1(buffer_.left(end + 2)));
                buffer_.remove(0, end + 2);
            }
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { disconnected_ = true; });
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    bool waitConnected() {
        return QTest::qWaitFor([this] { return socket_.state() == QTcpSocket::ConnectedState; });
    }
    void send(const QString& text) { socket_.write(text.toLatin1()); }
    bool waitForLines(qsizetype count, int timeoutMs = 3000) {
        return QTest::qWaitFor([&] { return lines_.size() >= count; }, timeoutMs);
    }
    bool waitForDisconnect(int timeoutMs = 3000) {
        return QTest::qWaitFor([this] { return disconnected_; }, timeoutMs);
    }

    const QStringList& lines() const { return lines_; }
    int blocks() const { return blocks_; }
    bool disconnected() const { return disconnected_; }

private:
    QTcpSocket socket_;
    QByteArray buffer_;
    QStringList lines_;
    int blocks_ = 0;
    bool disconnected_ = false;
};

}  // namespace bms::sim::test
