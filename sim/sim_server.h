#pragma once

// The simulator as one object in the caller's event loop: the pack, the BMC answering for it,
// and the transport of SimOptions::mode. The tool's demo mode starts one in direct mode on a
// free loopback port and connects to serverPort().

#include "bmc_responder.h"
#include "pack_model.h"
#include "sim_options.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>

namespace bms::sim {

class SimConnection;

class SimServer : public QObject {
    Q_OBJECT
public:
    explicit SimServer(const SimOptions& options, LogSink log = {}, QObject* parent = nullptr);
    ~SimServer() override;

    // Listens or opens the serial device. False with errorString() when that fails or the
    // options cannot work (relay without a password).
    bool start();
    QString errorString() const { return error_; }

    quint16 serverPort() const { return tcpServer_.serverPort(); }
    // "listening on ADDRESS:PORT" or "serial on PATH".
    QString endpointText() const;
    int connectionCount() const;

    // Faults on demand, for every connection: silence (nothing is sent, the connections stay
    // open and clients connecting meanwhile are silent too, until false), an orderly close,
    // and a reset. The server goes on accepting clients.
    void setSilent(bool silent);
    void closeConnections();
    void resetConnections();

    const PackModel& pack() const { return pack_; }
    const BmcResponder& responder() const { return responder_; }
    BmcResponder& responder() { return responder_; }

signals:
    void clientConnected();
    void clientDisconnected();

private:
    bool startTcp();
    bool startSerial();
    void acceptClients();
    void attach(QIODevice* device);
    QList<SimConnection*> connections() const;

    SimOptions options_;
    QString password_;
    PackModel pack_;
    BmcResponder responder_;
    QTcpServer tcpServer_;
    QTimer packTimer_;
    QString error_;
    bool started_ = false;
    bool silent_ = false;
};

}  // namespace bms::sim
