/*
 * Builds the seven answer frames for one BIC's cell request and registers one handler per BIC of
 * the pack. summaryFrame forms message 1 and channelFrame forms messages 2-7. Each BIC's handler
 * keeps its own mask state, so successive requests to the same BIC report the voltage mask first,
 * then the temperature mask, and so on.
 */
#include "cell_frames.h"

#include "core/codecs.h"

#include <algorithm>

namespace bms::sim {

namespace {

constexpr std::uint32_t kFirstCellRequest = 0x09A01000;  // + BIC number
// The top bit of message 1's mask field marks it as the cell mask. The temperature mask leaves
// that bit clear and keeps only seven bits.
constexpr int kVoltageMaskFlag = 0x8000;
constexpr int kVoltageMaskBits = 0x7FFF;
constexpr int kTemperatureMaskBits = 0x7F;
const QString kUnusedByte = QStringLiteral("FF");

bool isMasked(int mask, int channel) {
    return mask & (1 << (channel - 1));
}

int reportedCells(const PackModel& pack) {
    return std::min(pack.cellsPerBic(), kReportedCells);
}

// For example, message 3 of BIC 5 is answered as 09A11305.
QString answerId(int message, int bic) {
    return QStringLiteral("09A11") + QString::number(message) + hex2(bic);
}

// Cells the BIC does not have read 0.
QString millivoltsOf(const PackModel& pack, int bic, int cell) {
    return hex4(cell <= pack.cellsPerBic() ? pack.cellMillivolts(bic, cell) : 0);
}

QString celsiusOf(const PackModel& pack, int bic, int sensor) {
    return hex2(sensor <= pack.sensorsPerBic() ? pack.sensorCelsius(bic, sensor) : 0) + kUnusedByte;
}

ReplyFrame summaryFrame(const PackModel& pack, int bic, ReportedMask mask) {
    const PackConfig& config = pack.config();
    const int maskField = mask == ReportedMask::Voltage
                              ? kVoltageMaskFlag | (config.maskedCells & kVoltageMaskBits)
                              : config.maskedSensors & kTemperatureMaskBits;
    return {answerId(1, bic),
            hex2(pack.cellsPerBic()) + hex2(pack.sensorsPerBic()) + hex4(balancingBits(pack, bic)),
            hex2(pack.boardCelsius(bic)) + kUnusedByte + hex4(maskField)};
}

// Messages 2-7: four channels each, two bytes per channel.
ReplyFrame channelFrame(const PackModel& pack, int bic, int message) {
    const bool voltages = message <= 5;
    // Message 2 covers cells 1-4 and message 5 cells 13-16; message 6 covers sensors 1-4 and
    // message 7 sensors 5-8. Four channels of four hex digits make 16 digits, which are split into
    // two 8-digit words.
    const int first = (message - (voltages ? 2 : 6)) * 4 + 1;
    QString words;
    for (int channel = first; channel < first + 4; ++channel)
        words += voltages ? millivoltsOf(pack, bic, channel) : celsiusOf(pack, bic, channel);
    return {answerId(message, bic), words.left(8), words.mid(8)};
}

}  // namespace

std::uint16_t balancingBits(const PackModel& pack, int bic) {
    const int masked = pack.config().maskedCells & kVoltageMaskBits;
    // Starts above any 16-bit reading, so when every cell is masked no bit is set and the result
    // is 0.
    int lowest = 0xFFFF;
    for (int cell = 1; cell <= reportedCells(pack); ++cell)
        if (!isMasked(masked, cell)) lowest = std::min(lowest, pack.cellMillivolts(bic, cell));
    std::uint16_t bits = 0;
    // Example: unmasked cells at 3300, 3305 and 3312 mV give a lowest of 3300 and a threshold of
    // 3310, so only cell 3 is bled and the bits are 0x0004.
    for (int cell = 1; cell <= reportedCells(pack); ++cell)
        if (!isMasked(masked, cell) && pack.cellMillivolts(bic, cell) >= lowest + kBalanceStartMv)
            bits |= std::uint16_t(1u << (cell - 1));
    return bits;
}

QList<ReplyFrame> cellFrames(const PackModel& pack, int bic, ReportedMask mask) {
    QList<ReplyFrame> frames{summaryFrame(pack, bic, mask)};
    for (int message = 2; message <= 7; ++message) frames.append(channelFrame(pack, bic, message));
    return frames;
}

void addCellRequests(BmcResponder& responder, const PackModel& pack) {
    for (int bic = 1; bic <= pack.bicCount(); ++bic) {
        // The lambda keeps `pack` by reference, so the pack must outlive the responder. `next` is
        // state kept per BIC and flips after each answer.
        responder.setHandler(kFirstCellRequest + std::uint32_t(bic),
                             [&pack, bic, next = ReportedMask::Voltage](const CanRequest&) mutable {
                                 const QList<ReplyFrame> frames = cellFrames(pack, bic, next);
                                 next = next == ReportedMask::Voltage ? ReportedMask::Temperature
                                                                      : ReportedMask::Voltage;
                                 return frames;
                             });
    }
}

}  // namespace bms::sim
