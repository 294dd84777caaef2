// The measuring channels' rows: each channel's range (read back after a calibration, which
// the BMC acknowledges on the range block's write answer) and each current sensor's zero
// point. The writes are computed by the calibration sequences, so no row has an editor.

#include "params/parameter_row.h"

namespace bms {
namespace {

constexpr ParameterBlock kVoltageRange{"09A00118", "09A10119", "09A0011A", "09A1011B", false};
constexpr ParameterBlock kCurrentRange{"09A0011C", "09A1011D", "09A0011E", "09A1011F", false};
constexpr ParameterBlock kCurrentZero{"09A00120", "09A10121", "09A00122", "09A10123", false};
constexpr ParameterBlock kPortRange{"09A0FA18", "09A1FA19", "09A0FA1A", "09A1FA1B", false};
constexpr ParameterBlock kPortZero{"09A0FA1C", "09A1FA1D", "09A0FA1E", "09A1FA1F", false};

// A range row has no editor and no input check. It shows the single held in word 1, the same word
// findsRange in calibration.cpp decodes to compare a read-back.
constexpr ParameterRow rangeRow(const ParameterBlock& block, const char* value, const char* read,
                                const char* group, const char* captionLabel, const char* caption,
                                const char* unit) {
    return {&block,
            nullptr,
            value,
            nullptr,
            read,
            nullptr,
            ValueCoding::SingleInWord1,
            InputCheck::None,
            {0, 0},
            3,
            {group, nullptr, captionLabel, caption, unit}};
}

// The zero row shows any 16-bit value, wider than the 20000..40000 accepted by hand, since the
// automatic zero point is measured by the BMC itself.
constexpr ParameterRow zeroRow(const ParameterBlock& block, const char* value, const char* read,
                               const char* group, const char* captionLabel) {
    return {&block,
            nullptr,
            value,
            nullptr,
            read,
            nullptr,
            ValueCoding::Unsigned16,
            InputCheck::None,
            {0, 65535},
            0,
            {group, nullptr, captionLabel, "电流传感器零位", nullptr}};
}

// These must equal the group box names in the layout and CurrentChannel, because channelRows picks
// rows by strcmp on them.
constexpr const char* kVoltageGroup = "总电压检测标定分组框";
constexpr const char* kCurrentGroup = "电流检测标定分组框";
constexpr const char* kPortGroup = "总电流检测标定分组框1";

// Value labels must be unique because rowShownIn finds a row by its first match. In each current
// group the zero row must follow the range row, since the zero controls are put on the grid's last
// line.
constexpr ParameterRow kCalibrationRows[] = {
    rangeRow(kVoltageRange, "总电压量程显示标签", "读总电压量程按钮", kVoltageGroup,
             "核对总电压量程标签", "核对总电压量程", "V"),
    rangeRow(kCurrentRange, "总电流量程显示标签", "读总电流量程按钮", kCurrentGroup,
             "核对电流量程标记标签", "核对电流量程", "A"),
    zeroRow(kCurrentZero, "电流传感器零位显示标签", "读电流传感器零位按钮", kCurrentGroup,
            "电流传感器零位标记标签"),
    rangeRow(kPortRange, "直流充电口电流量程显示标签", "直流充电口读电流量程按钮", kPortGroup,
             "核对电流量程标记标签1", "核对电流量程", "A"),
    zeroRow(kPortZero, "直流充电口电流传感器零位显示标签", "直流充电口读电流传感器零位按钮",
            kPortGroup, "电流传感器零位标记标签1"),
};

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const ParameterRow> calibrationRows() {
    return kCalibrationRows;
}

}  // namespace bms
