#pragma once

// The factory's parameter groups: the values the presets fill into the main window's parameter
// pages, and the buttons the pre-calibrations press there afterwards, in order.

#include <span>

namespace bms::factory {

// Pages of the main window's "参数标定选择夹", counted from 0.
enum class ParameterPage : int {
    CellVoltage = 1,
    Temperature = 2,
    Bic = 3,
    PowerMeter = 4,
    PackSet = 5,
    Traits = 6,
    Signal = 7,
    GbtCharging = 8,
};

// A value for one control: a combo box's item (counted from 0) or an edit box's text.
struct PresetValue {
    ParameterPage page;
    const char* control;
    int item;          // combo boxes; -1 for an edit box
    const char* text;  // edit boxes
};

// A main-window button the pre-calibration presses, on the page where it stands.
struct PressedButton {
    ParameterPage page;
    const char* button;
};

// BMC parameter group 1, page by page.
std::span<const PresetValue> bmcPresetValues();
std::span<const PressedButton> bmcPreCalibration();
// CCM parameter group 1, all on page "GB/T直流充电".
std::span<const PresetValue> ccmPresetValues();
std::span<const PressedButton> ccmPreCalibration();

}  // namespace bms::factory
