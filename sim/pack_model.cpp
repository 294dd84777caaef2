/*
 * Simulates a lithium iron phosphate pack that charges and discharges on its own between two
 * states of charge, so the frames built from it keep changing. The constructor draws fixed offsets
 * for each cell, each sensor and each board from the seeded random source. advance then moves the
 * current, state of charge, cell voltages, temperatures and energy counters forward in that order.
 * The readers derive extremes, limits and energy figures from that state and take BIC, cell and
 * sensor numbers counted from 1.
 */
#include "pack_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace bms::sim {

namespace {

// Open-circuit voltage of a lithium iron phosphate cell over the state of charge.
struct OcvPoint {
    double soc;
    double millivolts;
};
constexpr std::array<OcvPoint, 8> kOcvCurve{{{0.00, 2900},
                                             {0.05, 3150},
                                             {0.10, 3220},
                                             {0.30, 3270},
                                             {0.60, 3300},
                                             {0.90, 3340},
                                             {0.97, 3400},
                                             {1.00, 3500}}};

// Interpolates linearly between curve points: soc 0.45 lies halfway between 0.30 and 0.60, so t =
// 0.5 and the result is 3285 mV. Above 1 the last point is returned; below 0 the first segment is
// extended.
double openCircuitMillivolts(double soc) {
    for (std::size_t i = 1; i < kOcvCurve.size(); ++i) {
        const OcvPoint& low = kOcvCurve[i - 1];
        const OcvPoint& high = kOcvCurve[i];
        if (soc <= high.soc) {
            const double t = (soc - low.soc) / (high.soc - low.soc);
            return low.millivolts + t * (high.millivolts - low.millivolts);
        }
    }
    return kOcvCurve.back().millivolts;
}

constexpr double kCellResistanceMilliohm = 0.5;
constexpr double kAmbientC = 25.0;
constexpr double kNominalCellVolts = 3.2;
constexpr double kChargeCurrentA = 45.0;
constexpr double kDischargeCurrentA = 55.0;
constexpr double kMaxChargeLimitA = 100.0;
constexpr double kMaxDischargeLimitA = 120.0;
// The pack cycles between these states of charge so that a long demo keeps moving.
constexpr double kStartDischargeSoc = 0.90;
constexpr double kStartChargeSoc = 0.15;
// The outward report keeps this share back from the dischargeable energy.
constexpr double kDischargeReserve = 0.05;
constexpr int kMaxEstimateMinutes = 0x3FFF;  // 14 bits in the status frame

// 1 at or beyond `span` from the end of the range, falling linearly to 0 at the end.
double taper(double distanceToEnd, double span) {
    // With span 0.1 and 0.05 left to the end, the factor is 0.5; a negative distance clamps to 0.
    return std::clamp(distanceToEnd / span, 0.0, 1.0);
}

}  // namespace

namespace {

// Counts outside what the frames can carry are brought into range.
PackConfig withinLimits(PackConfig config) {
    // Capacity is kept at 1 Ah or more because advance and minutesToEnd use it in their
    // arithmetic.
    config.bicCount = std::clamp(config.bicCount, 1, kMaxBics);
    config.cellsPerBic = std::clamp(config.cellsPerBic, 1, kMaxChannelsPerBic);
    config.sensorsPerBic = std::clamp(config.sensorsPerBic, 1, kMaxChannelsPerBic);
    config.capacityAh = std::max(config.capacityAh, 1.0);
    return config;
}

}  // namespace

PackModel::PackModel(const PackConfig& config)
    : config_(withinLimits(config)),
      random_(config.seed),
      soc_(std::clamp(config.initialSoc, 0.0, 1.0)),
      current_(-kDischargeCurrentA / 2) {
    // Offsets are drawn in a fixed order, cells then sensors then boards, so changing that order
    // changes which offsets a given seed produces.
    const auto cells = static_cast<std::size_t>(cellCount());
    const auto sensors = static_cast<std::size_t>(config_.bicCount * config_.sensorsPerBic);
    for (std::size_t i = 0; i < cells; ++i) cellOffsetMv_.push_back(random_.uniform(-12.0, 12.0));
    for (std::size_t i = 0; i < sensors; ++i) {
        sensorOffsetC_.push_back(random_.uniform(-2.0, 2.0));
        sensorC_.push_back(kAmbientC + sensorOffsetC_.back());
    }
    for (int bic = 0; bic < config_.bicCount; ++bic) boardOffsetC_.push_back(random_.uniform(3, 8));
    cellMv_.resize(cells);
    // Filling cell voltages here gives readers valid values before the first advance.
    updateCells();
}

void PackModel::advance(int milliseconds) {
    // A zero or negative step changes nothing, not even the random draws.
    if (milliseconds <= 0) return;
    const double seconds = milliseconds / 1000.0;
    updateCurrent(seconds);
    // Positive current charges: at 45 A on a 100 Ah pack, one second adds 45/3600/100, about
    // 0.000125 of charge.
    soc_ = std::clamp(soc_ + current_ * seconds / 3600.0 / config_.capacityAh, 0.0, 1.0);
    updateCells();
    updateTemperatures(seconds);
    supplyVoltage_ = std::clamp(supplyVoltage_ + random_.uniform(-0.05, 0.05), 12.8, 13.6);
    runMilliseconds_ += milliseconds;
    const double kwh = packVoltage() * std::abs(current_) * seconds / 3.6e6;
    (charging() ? chargedKwh_ : dischargedKwh_) += kwh;
}

void PackModel::updateCurrent(double seconds) {
    // The phase flips to discharging at 0.90 and to charging at 0.15 and holds in between, so the
    // pack swings across most of its range.
    if (soc_ >= kStartDischargeSoc) chargePhase_ = false;
    if (soc_ <= kStartChargeSoc) chargePhase_ = true;
    const double target = chargePhase_ ? kChargeCurrentA : -kDischargeCurrentA;
    // The current closes seconds/20 of the gap to its target each step, plus up to 1.5 A of noise;
    // a step of 20 s or more jumps straight to the target.
    const double pull = std::min(1.0, seconds / 20.0);
    current_ += (target - current_) * pull + random_.uniform(-1.5, 1.5);
    // Clamping to the tapered limits pulls the current towards 0 near full or empty.
    current_ = std::clamp(current_, -dischargeCurrentLimit(), chargeCurrentLimit());
}

void PackModel::updateCells() {
    // Current shifts every cell by 0.5 mV per ampere: -55 A takes 27.5 mV off the curve value.
    const double base = openCircuitMillivolts(soc_) + current_ * kCellResistanceMilliohm;
    for (std::size_t i = 0; i < cellMv_.size(); ++i) {
        const double mv = base + cellOffsetMv_[i] + random_.uniform(-1.5, 1.5);
        cellMv_[i] = std::clamp(static_cast<int>(std::lround(mv)), 0, 0xFFFF);
    }
}

void PackModel::updateTemperatures(double seconds) {
    const double heating = 0.04 * std::abs(current_);
    const double pull = std::min(1.0, seconds / 120.0);
    for (std::size_t i = 0; i < sensorC_.size(); ++i) {
        const double target = kAmbientC + heating + sensorOffsetC_[i];
        sensorC_[i] += (target - sensorC_[i]) * pull + random_.uniform(-0.2, 0.2);
    }
}

int PackModel::cellMillivolts(int bic, int cell) const {
    // Cells are stored BIC after BIC: with 16 cells per BIC, BIC 2 cell 3 is index 18.
    return cellMv_[static_cast<std::size_t>((bic - 1) * config_.cellsPerBic + cell - 1)];
}

int PackModel::sensorCelsius(int bic, int sensor) const {
    const double c =
        sensorC_[static_cast<std::size_t>((bic - 1) * config_.sensorsPerBic + sensor - 1)];
    return std::clamp(static_cast<int>(std::lround(c)), -40, 120);
}

int PackModel::boardCelsius(int bic) const {
    const auto first = sensorC_.begin() + (bic - 1) * config_.sensorsPerBic;
    // A board reads the mean of its own sensors plus its fixed offset drawn between 3 and 8
    // degrees.
    const double mean =
        std::accumulate(first, first + config_.sensorsPerBic, 0.0) / config_.sensorsPerBic;
    return std::clamp(
        static_cast<int>(std::lround(mean + boardOffsetC_[static_cast<std::size_t>(bic - 1)])), -40,
        120);
}

int PackModel::hostCelsius() const {
    return static_cast<int>(std::lround(kAmbientC + 6.0 + 0.01 * std::abs(current_)));
}

namespace {

// Keeps the first place where the highest and where the lowest value occur.
template <class Place>
void trackExtremes(int value, Place place, int& highest, Place& highestAt, int& lowest,
                   Place& lowestAt) {
    if (value > highest) {
        highest = value;
        highestAt = place;
    }
    if (value < lowest) {
        lowest = value;
        lowestAt = place;
    }
}

}  // namespace

PackExtremes PackModel::extremes() const {
    PackExtremes e;
    // Starting from BIC 1's first channel, and comparing strictly, keeps the first position on
    // ties.
    e.highestCellMv = e.lowestCellMv = cellMillivolts(1, 1);
    e.highestCell = e.lowestCell = {1, 1};
    e.highestTempC = e.lowestTempC = sensorCelsius(1, 1);
    e.highestSensor = e.lowestSensor = {1, 1};
    e.hottestBoardC = e.coldestBoardC = boardCelsius(1);
    e.hottestBoard = e.coldestBoard = 1;
    for (int bic = 1; bic <= config_.bicCount; ++bic) {
        for (int cell = 1; cell <= config_.cellsPerBic; ++cell)
            trackExtremes(cellMillivolts(bic, cell), ChannelPosition{bic, cell}, e.highestCellMv,
                          e.highestCell, e.lowestCellMv, e.lowestCell);
        for (int sensor = 1; sensor <= config_.sensorsPerBic; ++sensor)
            trackExtremes(sensorCelsius(bic, sensor), ChannelPosition{bic, sensor}, e.highestTempC,
                          e.highestSensor, e.lowestTempC, e.lowestSensor);
        trackExtremes(boardCelsius(bic), bic, e.hottestBoardC, e.hottestBoard, e.coldestBoardC,
                      e.coldestBoard);
    }
    return e;
}

int PackModel::socPermille() const {
    return static_cast<int>(std::lround(soc_ * 1000.0));
}

double PackModel::packVoltage() const {
    return std::accumulate(cellMv_.begin(), cellMv_.end(), 0LL) / 1000.0;
}

double PackModel::chargeCurrentLimit() const {
    // The full 100 A holds up to soc 0.9 and then falls linearly to 0 at full, giving 50 A at
    // 0.95.
    return kMaxChargeLimitA * taper(1.0 - soc_, 0.1);
}

double PackModel::dischargeCurrentLimit() const {
    return kMaxDischargeLimitA * taper(soc_, 0.1);
}

double PackModel::maxChargeVoltage() const {
    return cellCount() * 3.55;
}

double PackModel::minDischargeVoltage() const {
    return cellCount() * 2.80;
}

double PackModel::totalEnergyKwh() const {
    return config_.capacityAh * cellCount() * kNominalCellVolts / 1000.0;
}

double PackModel::remainingEnergyKwh() const {
    return soc_ * totalEnergyKwh();
}

double PackModel::reportedChargeableKwh() const {
    return (1.0 - soc_) * totalEnergyKwh();
}

double PackModel::reportedDischargeableKwh() const {
    // The 0.05 reserve is held back: at soc 0.30 of a 10 kWh pack, 2.5 kWh is reported.
    return std::max(0.0, soc_ - kDischargeReserve) * totalEnergyKwh();
}

std::optional<int> PackModel::minutesToEnd() const {
    // Below 0.5 A the pack counts as idle and no estimate is given.
    if (std::abs(current_) < 0.5) return std::nullopt;
    const double ampHoursLeft = (charging() ? 1.0 - soc_ : soc_) * config_.capacityAh;
    const double minutes = ampHoursLeft / std::abs(current_) * 60.0;
    // 200 Ah left at 0.6 A would be 20000 minutes, so 16383 is reported instead.
    return std::min(kMaxEstimateMinutes, static_cast<int>(std::lround(minutes)));
}

}  // namespace bms::sim
