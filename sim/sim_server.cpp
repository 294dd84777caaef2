/*
 * Builds one pack model and one responder that answers for it, adds the optional meters, power
 * devices and thermal items, then serves them over TCP or a serial port. start() checks the relay
 * password before listening or opening the device; every accepted device is wrapped in a
 * SimConnection child with a relay or direct session. The connections are found through the
 * object's direct children, and the on-demand faults act on all of them. A timer started by
 * start() moves the pack forward in fixed steps.
 */
#include "sim_server.h"

#include "ac_meter.h"
#include "dc_meters.h"
#include "password_words.h"
#include "power_devices.h"
#include "relay_session.h"
#include "sim_connection.h"
#include "thermal_items.h"

#include <QSerialPort>
#include <QTcpSocket>

namespace bms::sim {

SimServer::SimServer(const SimOptions& options, LogSink log, QObject* parent)
    : QObject(parent),
      options_(options),
      password_(options.password),
      pack_(options.pack),
      responder_(pack_, options.bmcNumber, std::move(log), options.factoryPrefix) {
    // The responder gets its own copy of the request faults.
    responder_.requestFaults() = options.requestFaults;
    installDcMeters(responder_, pack_, options.modules.dcMeters);
    if (options.modules.acMeter) installAcMeter(responder_, pack_);
    if (options.modules.powerDevices) installPowerDevices(responder_, pack_);
    if (options.pack.thermalModule) installThermalItems(responder_);
    connect(&tcpServer_, &QTcpServer::newConnection, this, &SimServer::acceptClients);
    // Each tick moves the pack on by the configured step; the timer only runs after a successful
    // start().
    connect(&packTimer_, &QTimer::timeout, this, [this] { pack_.advance(options_.modelStepMs); });
}

SimServer::~SimServer() {
    // The connections refer to the responder and the password, which go before QObject
    // would delete its children.
    qDeleteAll(findChildren<SimConnection*>(Qt::FindDirectChildrenOnly));
}

bool SimServer::start() {
    // A second call neither listens again nor reopens the device.
    if (started_) return true;
    if (options_.mode == SimMode::Relay && password_.isEmpty()) {
        error_ = QStringLiteral(
            "relay mode needs a password: set BMC_SIM_PASSWORD or pass --password-file "
            "(there is no built-in password)");
        return false;
    }
    // A password longer than the tool can send stops the relay before it listens.
    if (options_.mode == SimMode::Relay && password_.size() > kMaxPasswordLength) {
        error_ = QStringLiteral(
                     "the relay password has more than %1 characters, which the tool "
                     "cannot send")
                     .arg(kMaxPasswordLength);
        return false;
    }
    started_ = options_.mode == SimMode::Serial ? startSerial() : startTcp();
    // A step of 0 leaves the timer stopped, so the pack stays as configured.
    if (started_ && options_.modelStepMs > 0) packTimer_.start(options_.modelStepMs);
    return started_;
}

bool SimServer::startTcp() {
    if (tcpServer_.listen(options_.listenAddress, options_.port)) return true;
    error_ = QStringLiteral("cannot listen on %1:%2: %3")
                 .arg(options_.listenAddress.toString())
                 .arg(options_.port)
                 .arg(tcpServer_.errorString());
    return false;
}

bool SimServer::startSerial() {
    // The port has no parent: on failure it is deleted here, and on success attach() hands it to
    // its SimConnection.
    auto* port = new QSerialPort(options_.serialDevice);
    port->setBaudRate(options_.baudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    // Eight data bits, no parity, two stop bits.
    port->setStopBits(QSerialPort::TwoStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite)) {
        error_ = QStringLiteral("cannot open serial device %1: %2")
                     .arg(options_.serialDevice, port->errorString());
        delete port;
        return false;
    }
    attach(port);
    return true;
}

QString SimServer::endpointText() const {
    if (options_.mode == SimMode::Serial) {
        return QStringLiteral("serial on ") + options_.serialDevice;
    }
    const QHostAddress address = tcpServer_.serverAddress();
    // IPv6 addresses are bracketed so the port stays readable, as in "[::1]:5000".
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + address.toString() + u']'
                             : address.toString();
    return QStringLiteral("listening on %1:%2").arg(host).arg(tcpServer_.serverPort());
}

// Finished connections are taken out of the children before deletion, so only live ones are
// listed.
QList<SimConnection*> SimServer::connections() const {
    return findChildren<SimConnection*>(Qt::FindDirectChildrenOnly);
}

int SimServer::connectionCount() const {
    return static_cast<int>(connections().size());
}

// The flag is remembered so that clients attached later start silent too.
void SimServer::setSilent(bool silent) {
    silent_ = silent;
    for (SimConnection* connection : connections()) connection->setSilent(silent);
}

void SimServer::closeConnections() {
    for (SimConnection* connection : connections()) connection->closeNow();
}

void SimServer::resetConnections() {
    for (SimConnection* connection : connections()) connection->reset();
}

// Takes every pending connection, not just one, per signal.
void SimServer::acceptClients() {
    while (QTcpSocket* socket = tcpServer_.nextPendingConnection()) attach(socket);
}

void SimServer::attach(QIODevice* device) {
    std::unique_ptr<LineSession> session;
    // Only relay mode gets the password-checking session; direct and serial modes both use
    // DirectSession.
    if (options_.mode == SimMode::Relay) {
        session = std::make_unique<RelaySession>(responder_, password_);
    } else {
        session = std::make_unique<DirectSession>(responder_);
    }
    auto* connection =
        new SimConnection(device, std::move(session), responder_, options_.faults, this);
    connection->setSilent(silent_);
    connect(connection, &SimConnection::finished, this, [this, connection] {
        connection->setParent(nullptr);  // no longer counted
        // Deleted later because the signal comes from within the connection itself.
        connection->deleteLater();
        emit clientDisconnected();
    });
    emit clientConnected();
}

}  // namespace bms::sim
