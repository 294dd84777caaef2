#pragma once

// What the running decoders last learnt about the pack, for the views and recorders that
// watch the pack over time. The decoders of the summary and cell frames write here as they
// fill their labels; nothing here sends or asks for anything.

#include <QDeadlineTimer>
#include <QObject>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace bms {

// The pack summary: pack voltage and current (09A10003), state of charge and the extreme cell
// voltages (09A10004). Each stays empty until its frame first arrives.
struct PackReading {
    std::optional<double> volts;
    std::optional<double> amperes;
    std::optional<double> socPercent;
    std::optional<int> highestCellMv;
    std::optional<int> lowestCellMv;
    // The fault byte and the warning byte of 09A10005 (bit k: the lamp of column k).
    std::optional<quint8> faultBits;
    std::optional<quint8> warningBits;

    // Highest minus lowest cell voltage, once both are known.
    std::optional<int> cellSpreadMv() const;
};

// The cells and temperature sensors of one BIC as the cell page shows them.
struct BicCells {
    static constexpr int kMaxCells = 16;
    static constexpr int kMaxSensors = 8;

    int bic = 0;
    int cellCount = 0;
    quint16 maskedCells = 0;  // bit k-1: cell k shows "*"
    quint16 balancing = 0;    // bit k-1: cell k is being balanced
    std::array<int, kMaxCells> millivolts{};
    // Every voltage message of this BIC has arrived since it was chosen: no value is left
    // from the BIC shown before.
    bool complete = false;
    int sensorCount = 0;
    quint8 maskedSensors = 0;  // bit k-1: sensor k shows "*"
    std::array<int, kMaxSensors> celsius{};
    // Both temperature messages of this BIC have arrived since it was chosen.
    bool temperaturesComplete = false;

    bool present(int cell) const { return cell >= 1 && cell <= cellCount; }
    bool masked(int cell) const { return present(cell) && (maskedCells & (1u << (cell - 1))); }
    bool balancingOn(int cell) const { return present(cell) && (balancing & (1u << (cell - 1))); }
    bool sensorPresent(int sensor) const { return sensor >= 1 && sensor <= sensorCount; }
    bool sensorMasked(int sensor) const {
        return sensorPresent(sensor) && (maskedSensors & (1u << (sensor - 1)));
    }
    friend bool operator==(const BicCells&, const BicCells&) = default;
};

class LiveTelemetry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const PackReading& pack() const { return pack_; }
    // The cells of the BIC the cell page shows; empty while it shows none.
    const std::optional<BicCells>& viewedCells() const { return viewed_; }
    // The latest complete voltages of every BIC viewed since the connect button was last
    // pressed, by BIC number: what a report of the visit lists after paging through the BICs.
    const std::map<int, BicCells>& latestCells() const { return latest_; }
    // When each of those last arrived, on the clock given (by BIC number), so that a report
    // tells the cells read a while ago from those being read.
    const std::map<int, qint64>& latestCellsAtMs() const { return latestAtMs_; }
    void setClock(std::function<qint64()> nowMs) { nowMs_ = std::move(nowMs); }

    void setPackPower(double volts, double amperes);
    void setCellExtremes(double socPercent, int highestCellMv, int lowestCellMv);
    void setFaultBits(quint8 faults, quint8 warnings);
    void setViewedCells(const std::optional<BicCells>& cells);
    // The connect button cleared the summary labels and the cell page: the values are no
    // longer known, and the next link may reach another BMC.
    void clearPack() {
        pack_ = {};
        latest_.clear();
        latestAtMs_.clear();
    }

signals:
    void packPowerChanged();
    void cellExtremesChanged();
    // New values of the viewed BIC's cells, or the page was cleared.
    void viewedCellsChanged();

private:
    PackReading pack_;
    std::optional<BicCells> viewed_;
    std::map<int, BicCells> latest_;
    std::map<int, qint64> latestAtMs_;
    std::function<qint64()> nowMs_ = [] { return QDeadlineTimer::current().deadline(); };
};

}  // namespace bms
