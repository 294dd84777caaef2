#pragma once

// The DC energy meter's registers and the controls that show them. Readings and counters sit
// in block 4 of the selected meter (request 09A210C + module digit, answers on 09A210D + the
// same digit); settings and calibration sit in blocks 1 and 2 behind the fixed pair
// 09A210CF / 09A210DF, which reaches whichever meter answers it.

#include <span>

#include "modules/module_states.h"
#include "modules/register_table.h"

namespace bms::dc_meter {

enum Channel : quint8 { Settings, Readings };

// Rows whose replies the window handles beyond showing them.
enum Tag : int {
    NoTag,
    Voltage,
    Current,
    EnergyHalf,  // one half of an energy pair; the address says which
    CurrentRange,
    VoltageRange,
    CurrentZero,
    VoltageZero,
};

inline constexpr std::uint32_t kFirstEnergyAddress = 8;
inline constexpr std::uint32_t kPairStride = 8;

std::span<const RegisterChannel> channels();
std::span<const RegisterRow> registers();

// A total: its read and the factory-only save of a new value.
struct TotalRow {
    EnergyDirection direction;
    const char* title;
    const char* titleCaption;
    const char* unit;
    const char* valueLabel;
    const char* readButton;
    const char* edit;
    const char* saveButton;
};

// A resettable sub-total: the meter keeps a baseline, the window shows total - baseline.
struct SubTotalRow {
    EnergyDirection direction;
    int pair;  // index into DcMeterState::pending; its baseline addresses follow from it
    const char* title;
    const char* titleCaption;
    const char* unit;
    const char* valueLabel;
    const char* readButton;
    const char* confirmation;
    const char* hint;
    const char* clearButton;
};

std::span<const TotalRow> totals();
std::span<const SubTotalRow> subTotals();

inline constexpr std::uint32_t lowerAddress(int pair) {
    return kFirstEnergyAddress + kPairStride * std::uint32_t(pair);
}
inline constexpr int pairOf(EnergyDirection direction) {
    return int(direction);
}

}  // namespace bms::dc_meter
