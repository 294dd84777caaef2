#pragma once

// The simulated battery pack behind the BMC: BIC boards with cells and temperature sensors,
// state of charge, current and the values derived from them. Time moves only through
// advance(), and all noise comes from a seeded generator, so a seed and a sequence of steps
// reproduce the same pack. BIC, cell and sensor numbers count from 1, as the BMC reports them.

#include "sim_random.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bms::sim {

// Positions travel as single bytes and the installed count as one byte that the tool accepts
// up to 253, hence these limits.
inline constexpr int kMaxBics = 253;
inline constexpr int kMaxChannelsPerBic = 255;

struct PackConfig {
    int bicCount = 4;
    int cellsPerBic = 16;
    int sensorsPerBic = 8;
    std::uint64_t seed = 1;
    double capacityAh = 100.0;
    double initialSoc = 0.6;  // 0 to 1
    std::uint32_t firmwareVersion = 10203;
    // Channels the BICs report as masked, the same on every BIC: bit k-1 masks cell or sensor k.
    std::uint16_t maskedCells = 0;
    std::uint8_t maskedSensors = 0;
    bool thermalModule = false;       // a heating and cooling module reports through the BMC
    bool environmentSensors = false;  // temperature and humidity sensors report after each poll
};

// A BIC number and a cell or sensor number on that BIC.
struct ChannelPosition {
    int bic = 0;
    int channel = 0;
    friend bool operator==(const ChannelPosition&, const ChannelPosition&) = default;
};

struct PackExtremes {
    int highestCellMv = 0;
    ChannelPosition highestCell;
    int lowestCellMv = 0;
    ChannelPosition lowestCell;
    int highestTempC = 0;
    ChannelPosition highestSensor;
    int lowestTempC = 0;
    ChannelPosition lowestSensor;
    int hottestBoardC = 0;
    int hottestBoard = 0;
    int coldestBoardC = 0;
    int coldestBoard = 0;
};

class PackModel {
public:
    // Counts beyond 1..kMaxBics and 1..kMaxChannelsPerBic are clamped into that range.
    explicit PackModel(const PackConfig& config = {});

    // Moves the pack forward by the given time; 0 or less changes nothing.
    void advance(int milliseconds);

    const PackConfig& config() const { return config_; }
    int bicCount() const { return config_.bicCount; }
    int cellsPerBic() const { return config_.cellsPerBic; }
    int sensorsPerBic() const { return config_.sensorsPerBic; }

    int cellMillivolts(int bic, int cell) const;
    int sensorCelsius(int bic, int sensor) const;
    int boardCelsius(int bic) const;
    int hostCelsius() const;
    // Ties go to the lowest BIC and channel number.
    PackExtremes extremes() const;

    double soc() const { return soc_; }          // 0 to 1
    int socPermille() const;                     // 0 to 1000, the BMC's 0.1 % steps
    double current() const { return current_; }  // A, positive while charging
    bool charging() const { return current_ > 0.0; }
    double packVoltage() const;  // V, the sum of the cell voltages
    bool contactorClosed() const { return true; }

    double chargeCurrentLimit() const;     // A
    double dischargeCurrentLimit() const;  // A
    double maxChargeVoltage() const;       // V
    double minDischargeVoltage() const;    // V

    double remainingEnergyKwh() const;
    double reportedChargeableKwh() const;
    double reportedDischargeableKwh() const;
    // Minutes until full while charging or until empty while discharging; none while the
    // current is too small for an estimate.
    std::optional<int> minutesToEnd() const;

    double supplyVoltage() const { return supplyVoltage_; }  // V, the BMC's auxiliary supply
    std::uint32_t firmwareVersion() const { return config_.firmwareVersion; }

    // Since the model was made: the time it ran and the energy that went in and out.
    std::int64_t runMilliseconds() const { return runMilliseconds_; }
    double chargedKwh() const { return chargedKwh_; }
    double dischargedKwh() const { return dischargedKwh_; }

private:
    int cellCount() const { return config_.bicCount * config_.cellsPerBic; }
    double totalEnergyKwh() const;
    void updateCurrent(double seconds);
    void updateCells();
    void updateTemperatures(double seconds);

    PackConfig config_;
    SimRandom random_;
    double soc_;
    double current_;
    bool chargePhase_ = false;
    double supplyVoltage_ = 13.2;
    std::int64_t runMilliseconds_ = 0;
    double chargedKwh_ = 0.0;
    double dischargedKwh_ = 0.0;
    std::vector<double> cellOffsetMv_;
    std::vector<int> cellMv_;
    std::vector<double> sensorOffsetC_;
    std::vector<double> sensorC_;
    std::vector<double> boardOffsetC_;
};

}  // namespace bms::sim
