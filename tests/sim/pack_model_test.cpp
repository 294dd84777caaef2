// The simulated pack: reproducible from its seed, values in their physical ranges, and a state
// of charge that follows the current through charge and discharge phases.

#include "pack_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace bms::sim {
namespace {

std::vector<int> snapshot(const PackModel& pack) {
    std::vector<int> values{pack.socPermille(), static_cast<int>(pack.current() * 1000)};
    for (int bic = 1; bic <= pack.bicCount(); ++bic) {
        for (int cell = 1; cell <= pack.cellsPerBic(); ++cell) {
            values.push_back(pack.cellMillivolts(bic, cell));
        }
        for (int sensor = 1; sensor <= pack.sensorsPerBic(); ++sensor) {
            values.push_back(pack.sensorCelsius(bic, sensor));
        }
        values.push_back(pack.boardCelsius(bic));
    }
    return values;
}

std::vector<int> afterSteps(const PackConfig& config, int steps) {
    PackModel pack(config);
    for (int i = 0; i < steps; ++i) pack.advance(1000);
    return snapshot(pack);
}

TEST(PackModel, SameSeedAndStepsReproduceThePackAndAnotherSeedDoesNot) {
    PackConfig config;
    config.seed = 42;
    EXPECT_EQ(afterSteps(config, 50), afterSteps(config, 50));
    PackConfig other = config;
    other.seed = 43;
    EXPECT_NE(afterSteps(config, 50), afterSteps(other, 50));
}

TEST(PackModel, AdvancingByNoTimeChangesNothing) {
    PackModel pack;
    const std::vector<int> before = snapshot(pack);
    pack.advance(0);
    pack.advance(-500);
    EXPECT_EQ(snapshot(pack), before);
}

TEST(PackModel, ChannelCountsFollowTheConfiguration) {
    PackConfig config;
    config.bicCount = 3;
    config.cellsPerBic = 5;
    config.sensorsPerBic = 2;
    PackModel pack(config);
    // SOC and current, then per BIC 5 cells, 2 sensors and the board.
    EXPECT_EQ(snapshot(pack).size(), 2u + 3u * (5u + 2u + 1u));
}

TEST(PackModel, CountsBeyondWhatFramesCarryAreClamped) {
    PackConfig config;
    config.bicCount = 0;
    config.cellsPerBic = 300;
    config.sensorsPerBic = -1;
    const PackModel pack(config);
    EXPECT_EQ(pack.bicCount(), 1);
    EXPECT_EQ(pack.cellsPerBic(), kMaxChannelsPerBic);
    EXPECT_EQ(pack.sensorsPerBic(), 1);
    EXPECT_EQ(pack.extremes().highestCell.bic, 1);
}

// A day in one-minute steps: the pack must go through both phases, move its state of
// charge in the direction of the current and keep every value plausible.
TEST(PackModel, ADayOfCyclingStaysInRangeAndChargeFollowsTheCurrent) {
    PackModel pack;
    bool sawCharging = false;
    bool sawDischarging = false;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        SCOPED_TRACE(minute);
        const double socBefore = pack.soc();
        pack.advance(60'000);
        if (pack.charging()) {
            sawCharging = true;
            EXPECT_GE(pack.soc(), socBefore);
        } else {
            sawDischarging = true;
            EXPECT_LE(pack.soc(), socBefore);
        }
        ASSERT_GE(pack.socPermille(), 0);
        ASSERT_LE(pack.socPermille(), 1000);
        EXPECT_LE(pack.current(), pack.chargeCurrentLimit());
        EXPECT_GE(pack.current(), -pack.dischargeCurrentLimit());
        const PackExtremes e = pack.extremes();
        EXPECT_GT(e.lowestCellMv, 2500);
        EXPECT_LT(e.highestCellMv, 3650);
        EXPECT_GT(e.lowestTempC, 0);
        EXPECT_LT(e.highestTempC, 60);
        EXPECT_GE(pack.supplyVoltage(), 6.5);
        EXPECT_LE(pack.supplyVoltage(), 32.0);
        EXPECT_LE(pack.reportedDischargeableKwh(), pack.remainingEnergyKwh());
    }
    EXPECT_TRUE(sawCharging);
    EXPECT_TRUE(sawDischarging);
}

}  // namespace
}  // namespace bms::sim
