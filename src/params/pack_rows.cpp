// Page "整组设置": the pack's ratings and its charge and discharge capability, IEEE singles in
// one selector block, and the SOC calibration command. Page "特性": the battery type code.

#include <limits>

#include "params/parameter_row.h"

namespace bms {
namespace {

// Eight rating rows share this block and pass selectors "00" to "07". kBatteryType passes no
// selector and has a false last field.
constexpr ParameterBlock kRatings{"09A00130", "09A10131", "09A00132", "09A10133", true};
// A command, not a stored value: it has no read.
constexpr ParameterBlock kSocCalibration{nullptr, nullptr, "09A00046", "09A10047", false};
constexpr ParameterBlock kBatteryType{"09A0012C", "09A1012D", "09A0012E", "09A1012F", false};

constexpr const char* kCapacityGroup = "容量参数分组框";
constexpr const char* kCharge = "充电能力参数分组框";
constexpr const char* kDischarge = "放电能力参数分组框";

// Greater than 0; a text whose single is not finite is refused.
constexpr ValueRange kPositive{0, std::numeric_limits<double>::infinity(), true};

struct PackRowNames {
    const char* group;
    const char* tag;
    const char* captionLabel;
    const char* caption;
    const char* unit;
    const char* value;
    const char* read;
    const char* edit;
    const char* save;
};

// Every rating is a Decimal single above 0. Only the number of decimals varies: 3 for Ah and
// currents, 1 for voltages.
constexpr ParameterRow ratingRow(const char* selector, int decimals, const PackRowNames& n) {
    return {&kRatings,
            selector,
            n.value,
            n.edit,
            n.read,
            n.save,
            ValueCoding::Single,
            InputCheck::Decimal,
            kPositive,
            decimals,
            {n.group, n.tag, n.captionLabel, n.caption, n.unit}};
}

// The tags P1 to P9 follow the table order. The SOC row belongs to group "分组框12", outside the
// three rating groups.
constexpr ParameterRow kPackRows[] = {
    ratingRow("00", 3,
              {kCapacityGroup, "P1", "额定Ah容量标记标签", "额定Ah容量", "Ah", "额定容量Ah显示标签",
               "读取额定容量按钮", "修改额定容量编辑框", "保存额定容量按钮"}),
    ratingRow("01", 1,
              {kCapacityGroup, "P2", "额定总电压标记标签", "额定总电压", "V", "额定总电压显示标签",
               "读取额定总电压按钮", "修改额定总电压编辑框", "保存额定总电压按钮"}),
    ratingRow(
        "02", 1,
        {kCharge, "P3", "最高充电总电压标记标签", "最高充电总电压", "V", "最高充电总电压显示标签",
         "读取最高充电总电压按钮", "修改最高充电总电压编辑框", "保存最高充电总电压按钮"}),
    ratingRow("03", 3,
              {kCharge, "P4", "最大充电电流标记标签", "最大充电电流", "A", "最大充电电流显示标签",
               "读取最大充电电流按钮", "修改最大充电电流编辑框", "保存最大充电电流按钮"}),
    ratingRow("04", 3,
              {kCharge, "P5", "最小充电电流标记标签", "最小充电电流", "A", "最小充电电流显示标签",
               "读取最小充电电流按钮", "修改最小充电电流编辑框", "保存最小充电电流按钮"}),
    ratingRow("05", 1,
              {kDischarge, "P6", "最低放电总电压标记标签", "最低放电总电压", "V",
               "最低放电总电压显示标签", "读最低放电总电压按钮", "修改最低放电总电压编辑框",
               "保存最低放电总电压按钮"}),
    ratingRow(
        "06", 3,
        {kDischarge, "P7", "最大放电电流标记标签", "最大放电电流", "A", "最大放电电流显示标签",
         "读最大放电电流按钮", "修改最大放电电流编辑框", "保存最大放电电流按钮"}),
    ratingRow(
        "07", 3,
        {kDischarge, "P8", "最小放电电流标记标签", "最小放电电流", "A", "最小放电电流显示标签",
         "读最小放电电流按钮", "修改最小放电电流编辑框", "保存最小放电电流按钮"}),
    // The SOC in tenths of a percent; a negative one would wrap to 6548.6 %.
    {&kSocCalibration,
     nullptr,
     "标定SOC应答显示标签",
     "标定SOC输入编辑框",
     nullptr,
     "标定SOC按钮",
     ValueCoding::Tenths16,
     InputCheck::Decimal,
     {0, 100},
     1,
     {"分组框12", "P9", "标定SOC标记标签", "标定电量百分比", "%"}},
};

// With ValueCoding::ItemText, the selected item's own text is what is sent.
constexpr const char* kBatteryTypes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "FF"};

// The battery type row stands apart from kPackRows, under group "分组框9", and is served through
// `batteryTypeRows`.
constexpr ParameterRow kTypeRows[] = {
    {&kBatteryType,
     nullptr,
     "电池类型显示标签",
     "电池类型选择组合框",
     "读电池类型按钮",
     "保存电池类型按钮",
     ValueCoding::ItemText,
     InputCheck::ItemSelected,
     {0, 255},
     0,
     {"分组框9", "P1", "电池类型标记标签", "电池类型代码", nullptr},
     kBatteryTypes},
};

}  // namespace

// The span refers to the static array and covers nine rows.
std::span<const ParameterRow> packRows() {
    return kPackRows;
}

// This span also refers to a static array, which holds a single row.
std::span<const ParameterRow> batteryTypeRows() {
    return kTypeRows;
}

}  // namespace bms
