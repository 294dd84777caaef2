#pragma once

// What the module windows remember while they are closed: last readings, energy totals and
// their halves, flags of the lamps. The application owns one ModuleStates for the program's
// life; each window works on its part while it exists.

#include <array>
#include <cstdint>

namespace bms {

// An energy counter split over two registers: below 1 kWh as a single in Wh at the lower
// address, whole kWh as an unsigned 32-bit value at the higher one.
struct EnergyHalves {
    bool fractionSeen = false;
    bool wholeSeen = false;
    float fractionWh = 0;
    std::uint32_t whole = 0;

    bool complete() const { return fractionSeen && wholeSeen; }
    double kwh() const { return double(whole) + double(fractionWh) / 1000; }
    void clear() { *this = {}; }
};

enum class EnergyDirection { Forward, Reverse };

struct DcMeterState {
    static constexpr int kModules = 15;
    // Pairs of the energy registers of block 4, in address order: the two totals, then the
    // four sub-total baselines (forward 1, reverse 1, forward 2, reverse 2).
    static constexpr int kPairs = 6;

    int moduleNumber = 0;
    float lastVoltage = 0;
    float lastCurrent = 0;

    // A total is known once both its halves have been decoded for the selected module; its
    // halves stay for the baseline that a sub-total clear writes.
    struct Total {
        bool known = false;
        EnergyHalves halves;
    };
    std::array<Total, 2> totals;  // by EnergyDirection
    std::array<EnergyHalves, kPairs> pending;

    // The settings page: the range registers as last decoded (and stepped since), and
    // whether a value has been decoded since the last range save.
    float currentRangeRaw = 0;
    float voltageRangeRaw = 0;
    bool currentRangeKnown = false;
    bool voltageRangeKnown = false;

    Total& total(EnergyDirection direction) { return totals[int(direction)]; }
    // Another module: nothing decoded for the previous one may stand for it.
    void forgetEnergy() {
        totals = {};
        pending = {};
    }
};

struct AcMeterState {
    // Forward, reverse and combined active energy: a value is shown once both its raw frame
    // and a multiplier frame have arrived since it was last shown.
    struct Energy {
        double raw = 0;  // kWh before the multiplier
        bool rawSeen = false;
        double multiplier = 0;
        bool multiplierSeen = false;
    };
    std::array<Energy, 3> energies;
};

// The flags a device's status frames set: they feed the window's activity and fault lamps.
struct DeviceFlags {
    bool frameSeen = false;
    bool fault = false;
    bool bmsTimeout = false;  // EMS only
};

// The insulation monitor's readings: data seen, and leakage flags that a reading sets and the
// lamp timer clears once it has shown them.
struct InsulationState {
    bool dataReceived = false;
    bool generalLeakage = false;
    bool severeLeakage = false;
    bool lampPhase = false;
};

struct ModuleStates {
    DcMeterState dcMeter;
    AcMeterState acMeter;
    DeviceFlags pcs;
    DeviceFlags mppt;
    DeviceFlags chargerModule;
    DeviceFlags parallelUnit;
    DeviceFlags ems;
    InsulationState insulation;
};

}  // namespace bms
