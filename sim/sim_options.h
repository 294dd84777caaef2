#pragma once

// Everything that configures one run of the simulator, from the command line or from code
// (the tool's demo mode, tests, benchmarks).

#include "factory_store.h"
#include "fault_options.h"
#include "fitted_modules.h"
#include "pack_model.h"
#include "request_faults.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>

namespace bms::sim {

enum class SimMode {
    Direct,  // TCP server, each client talks to the gateway directly
    Relay,   // TCP server that wants "S" kinds and a password login
    Serial,  // a serial device
};

inline constexpr std::uint32_t kDefaultBmcNumber = 123456789;

struct SimOptions {
    SimMode mode = SimMode::Direct;
    QHostAddress listenAddress{QHostAddress::LocalHost};
    quint16 port = 0;  // 0: any free port
    QString serialDevice;
    qint32 baudRate = 115200;
    std::uint32_t bmcNumber = kDefaultBmcNumber;
    QString password;  // relay login; the relay does not start without one
    PackConfig pack;
    FaultOptions faults;
    RequestFaults requestFaults;
    FittedModules modules;
    int modelStepMs = 500;  // period in which the pack moves on; 0 keeps it still
    std::uint32_t factoryPrefix = kDefaultFactoryPrefix;  // leads the factory requests
};

}  // namespace bms::sim
