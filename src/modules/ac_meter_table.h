#pragma once

// The AC meter module: settings in blocks 1 and 2 behind 09A2102F (answers on 09A2103F), and
// the readings of meter 0, asked for by writing an item code to 09A21020 and answered on
// 09A21030 as block 3 value replies with operation byte 33.

#include <array>
#include <span>

#include "modules/register_table.h"

namespace bms::ac_meter {

enum Channel : quint8 { Settings, Readings };

enum Tag : int { NoTag, Multiplier, Energy, ReportList };

// Forward, reverse and combined energy, in the order of AcMeterState::energies.
inline constexpr std::uint32_t kFirstEnergyAddress = 0x30;

std::span<const RegisterChannel> channels();
std::span<const RegisterRow> registers();

// One reading on page "电表0": its title and value labels.
struct ReadingItem {
    const char* title;
    const char* caption;
    const char* value;
};

// A reading group: its "Read" button writes the item code; the first `waiting` items show
// "Wait" until their values come.
struct ReadingGroup {
    const char* button;
    const char* code;
    std::array<ReadingItem, 4> items;
    int count;
    int waiting;
    const char* unit;  // unit label of an energy group, else null
};

std::span<const ReadingGroup> readingGroups();

// The report list: the check boxes of its first four slots, their read-back boxes and codes.
struct ReportSlot {
    const char* setting;
    const char* caption;
    const char* readBack;
    const char* readBackCaption;
    const char* code;
};

std::span<const ReportSlot> reportSlots();
// The further slots' raw labels (slots 5-8, 9-12, 13-16, 17-20).
std::span<const char* const> reportStatusLabels();

inline constexpr std::uint32_t kReportListAddress = 22;
inline constexpr int kReportListRegisters = 5;

}  // namespace bms::ac_meter
