/*
 * Keeps the last values received for the viewed BIC. store unpacks each message into counts,
 * masks, voltages and temperatures, and raises refresh flags; the Shown queries combine counts and
 * masks.
 */
#include "monitor/cell_state.h"

#include <algorithm>
#include <cstdint>

namespace bms {
namespace {

constexpr quint16 kVoltageMaskFlag = 0x8000;
constexpr quint16 kVoltageMaskBits = 0x7FFF;    // cell 16 is never masked
constexpr quint16 kTemperatureMaskBits = 0x7F;  // sensor 8 is never masked

bool isMasked(quint16 mask, int channel) {
    // Channel k tests bit k-1, so mask 0x0005 masks channels 1 and 3.
    return mask & (1u << (channel - 1));
}

}  // namespace

bool CellPageState::cellShown(int cell) const {
    return cell <= cellCount && !isMasked(voltageMask, cell);
}

bool CellPageState::sensorShown(int sensor) const {
    return sensor <= sensorCount && !isMasked(temperatureMask, sensor);
}

int CellPageState::steppedBic(int step) const {
    // With plannedBic 4 and 4 installed, a step of +1 stays at 4; an installed count of 0 still
    // allows BIC 1.
    return std::clamp(plannedBic + step, 1, std::max(1, installedBics));
}

void CellPageState::store(int message, const CanFrame& frame) {
    if (message == 1) {
        cellCount = int(frame.bytes(0, 1));
        sensorCount = int(frame.bytes(1, 1));
        balancing = quint16(frame.bytes(2, 2));
        balanceReported = true;
        const auto mask = quint16(frame.bytes(6, 2));
        // A mask of 0x8003 sets voltageMask to 0x0003, masking cells 1 and 2. Each message 1
        // replaces only one of the two masks.
        if (mask & kVoltageMaskFlag)
            voltageMask = mask & kVoltageMaskBits;
        else
            temperatureMask = mask & kTemperatureMaskBits;
        return;
    }
    const int first = firstChannelOf(message) - 1;
    for (int i = 0; i < kChannelsPerMessage; ++i) {
        if (message <= 5)
            millivolts[std::size_t(first + i)] = int(frame.bytes(i * 2, 2));
        else
            celsius[std::size_t(first + i)] = std::int8_t(frame.bytes(i * 2, 1));
    }
    refreshed[std::size_t(message - 2)] = true;
}

std::optional<int> cellMessageOf(QLatin1StringView id) {
    const char selector = id.size() > 5 ? id[5].toLatin1() : '\0';
    // Only '1' to '7' pass; "09A113", for example, gives message 3.
    if (selector < '1' || selector > '0' + kCellMessages) return std::nullopt;
    return selector - '0';
}

}  // namespace bms
