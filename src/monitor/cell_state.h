#pragma once

// What the cell page knows about the BIC being viewed: the counts, masks, voltages and
// temperatures of its last messages, the refresh flags the status refresh turns into flashes,
// and which BIC is asked for. No controls here: the cell page draws from this state.
//
// The BMC answers a cell request with seven messages, identifier "09A11" + message + BIC:
//   1  bytes 0, 1: cell and sensor count; 2-3: balancing bits (bit k-1 = cell k);
//      4: board temperature (s8); 6-7: bit 15 set: bits 0-14 are the voltage mask,
//      bit 15 clear: bits 0-6 are the temperature mask
//   2-5  four u16 cell voltages in mV each, cells 1-4, 5-8, 9-12, 13-16
//   6-7  temperatures (s8) of four sensors in bytes 0, 2, 4, 6: sensors 1-4, 5-8

#include <QLatin1StringView>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/can_frame.h"
#include "monitor/cell_layout.h"

namespace bms {

inline constexpr int kCellMessages = 7;
// Messages 2 to 7 each refresh four number labels.
inline constexpr int kRefreshedMessages = kCellMessages - 1;
inline constexpr int kChannelsPerMessage = 4;

struct CellPageState {
    int installedBics = 1;
    int plannedBic = 1;
    int cellCount = 0;
    int sensorCount = 0;
    quint16 voltageMask = 0;      // bit k-1: cell k is masked
    quint16 temperatureMask = 0;  // bit k-1: sensor k is masked
    quint16 balancing = 0;        // bit k-1: cell k is being balanced
    std::array<int, kCellsPerBic> millivolts{};
    std::array<int, kSensorsPerBic> celsius{};
    std::array<bool, kRefreshedMessages> refreshed{};  // messages 2 to 7
    bool balanceReported = false;                      // a message 1 arrived

    // Whether the label of cell or sensor k shows a value rather than "*".
    bool cellShown(int cell) const;
    bool sensorShown(int sensor) const;
    bool balancingShown(int cell) const { return cell <= cellCount; }
    bool balancingOn(int cell) const { return balancing & (1u << (cell - 1)); }

    void clearMasks() { voltageMask = temperatureMask = 0; }
    // The planned BIC moved by `step`, kept within 1 and the installed count (at least 1).
    int steppedBic(int step) const;
    // Stores what message 1 to 7 carries.
    void store(int message, const CanFrame& frame);
};

// The message number (1 to 7) named by character 6 of a cell identifier; none for any other
// character, so that no array is indexed with it.
std::optional<int> cellMessageOf(QLatin1StringView id);

// The first cell (messages 2-5) or sensor (messages 6-7) that a message carries.
inline int firstChannelOf(int message) {
    return message <= 5 ? (message - 2) * kChannelsPerMessage + 1
                        : (message - 6) * kChannelsPerMessage + 1;
}

}  // namespace bms
