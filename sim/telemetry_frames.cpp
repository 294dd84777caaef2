/*
 * Turns pack state into reply frames, each an identifier and two data words. Measured values go
 * out as the raw bits of a 32-bit float in eight hex digits. Status, extremes and estimates are
 * packed into hex fields of two or four digits. summaryFrames() keeps a fixed order of six frames,
 * and the on-demand reads each build one frame with an unused second word where they have nothing
 * more to report.
 */
#include "telemetry_frames.h"

#include "core/bmc_words.h"
#include "core/codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace bms::sim {

namespace {

// Pack values are doubles but go out as single precision.
QString doubleWord(double value) {
    return floatWord(static_cast<float>(value));
}

ReplyFrame chargeLimitsFrame(const PackModel& pack) {
    return {QStringLiteral("09A10001"), doubleWord(pack.chargeCurrentLimit()),
            doubleWord(pack.maxChargeVoltage())};
}

ReplyFrame dischargeLimitsFrame(const PackModel& pack) {
    return {QStringLiteral("09A10002"), doubleWord(pack.dischargeCurrentLimit()),
            doubleWord(pack.minDischargeVoltage())};
}

ReplyFrame currentAndVoltageFrame(const PackModel& pack) {
    return {QStringLiteral("09A10003"), doubleWord(pack.current()), doubleWord(pack.packVoltage())};
}

// Bytes 0-1: bit 15 the main contactor, bits 0-9 the state of charge in 0.1 %.
ReplyFrame chargeAndCellExtremesFrame(const PackModel& pack) {
    const PackExtremes e = pack.extremes();
    // Example: contactor closed and 523 permille give 0x8000 | 0x20B = 0x820B; the charge is
    // masked to bits 0-9.
    const int status = (pack.contactorClosed() ? 0x8000 : 0) | (pack.socPermille() & 0x3FF);
    return {QStringLiteral("09A10004"), hex4(status) + hex4(e.highestCellMv),
            hex4(e.lowestCellMv) + hex2(e.highestTempC) + hex2(e.lowestTempC)};
}

// Bytes 5-6: bits 0-13 minutes, bit 14 estimate valid, bit 15 charging.
int timeEstimateBits(const PackModel& pack) {
    const std::optional<int> minutes = pack.minutesToEnd();
    // Without an estimate the whole field is 0, so the valid bit is clear.
    if (!minutes) return 0;
    // Example: charging with 90 minutes left gives 0x8000 | 0x4000 | 0x5A = 0xC05A.
    return (pack.charging() ? 0x8000 : 0) | 0x4000 | (*minutes & 0x3FFF);
}

// The tool shows the auxiliary supply as (byte + 65) / 10 V.
int supplyByte(const PackModel& pack) {
    // Example: 12.4 V gives 124 - 65 = 59 (0x3B); below 6.5 V it clamps to 0 and above 32.0 V to
    // 255.
    return std::clamp(static_cast<int>(std::lround(pack.supplyVoltage() * 10.0)) - 65, 0, 0xFF);
}

// Byte 0 holds the fault bits, byte 1 the warning bits.
ReplyFrame temperaturesAndEstimateFrame(const PackModel& pack, std::uint16_t faultWord) {
    const PackExtremes e = pack.extremes();
    return {QStringLiteral("09A10005"),
            hex4(faultWord) + hex2(pack.hostCelsius()) + hex2(e.hottestBoardC),
            hex2(e.coldestBoardC) + hex4(timeEstimateBits(pack)) + hex2(supplyByte(pack))};
}

ReplyFrame reportedEnergyFrame(const PackModel& pack) {
    return {QStringLiteral("09A10006"), doubleWord(pack.reportedChargeableKwh()),
            doubleWord(pack.reportedDischargeableKwh())};
}

}  // namespace

QString floatWord(float value) {
    // The float's IEEE bits are copied unchanged: 1.0f becomes "3F800000".
    return hex8(std::bit_cast<std::uint32_t>(value));
}

QList<ReplyFrame> summaryFrames(const PackModel& pack, std::uint16_t faultWord) {
    // The list order is the order in which the frames are sent.
    return {chargeLimitsFrame(pack),
            dischargeLimitsFrame(pack),
            currentAndVoltageFrame(pack),
            chargeAndCellExtremesFrame(pack),
            temperaturesAndEstimateFrame(pack, faultWord),
            reportedEnergyFrame(pack)};
}

ReplyFrame firmwareVersionFrame(const PackModel& pack) {
    return {QStringLiteral("09A10013"), hex8(pack.firmwareVersion()), kUnusedWord};
}

ReplyFrame remainingEnergyFrame(const PackModel& pack) {
    return {QStringLiteral("09A10021"), doubleWord(pack.remainingEnergyKwh()), kUnusedWord};
}

ReplyFrame extremePositionsFrame(const PackModel& pack) {
    const PackExtremes e = pack.extremes();
    return {QStringLiteral("09A10043"),
            hex2(e.highestCell.bic) + hex2(e.highestCell.channel) + hex2(e.lowestCell.bic) +
                hex2(e.lowestCell.channel),
            hex2(e.highestSensor.bic) + hex2(e.highestSensor.channel) + hex2(e.lowestSensor.bic) +
                hex2(e.lowestSensor.channel)};
}

ReplyFrame boardExtremesFrame(const PackModel& pack) {
    const PackExtremes e = pack.extremes();
    // The second half of the first word is filled with FFFF.
    return {QStringLiteral("09A10045"),
            hex2(e.hottestBoard) + hex2(e.coldestBoard) + QStringLiteral("FFFF"), kUnusedWord};
}

}  // namespace bms::sim
