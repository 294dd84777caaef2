// Page "GB/T直流充电": the rows of the DC charging control module ("09A0FA.." requests). Its
// one-parameter blocks carry selector 00 and acknowledge with "00AA".

#include "params/parameter_row.h"

namespace bms {
namespace {

// Each block pairs "09A0FA" request ids with "09A1FA" ids one higher. The blocks with nullptr in
// the last two ids, kChargerValues, kChargerSupply and kModuleVersion, back rows that have neither
// an editor nor a save button.
constexpr ParameterBlock kBasic{"09A0FA10", "09A1FA11", "09A0FA12", "09A1FA13", true};
constexpr ParameterBlock kSocketLimit{"09A0FA14", "09A1FA15", "09A0FA16", "09A1FA17", true};
constexpr ParameterBlock kChargerValues{"09A0FA20", "09A1FA21", nullptr, nullptr, true};
// This is the only block here with a false flag, and its one row passes no selector.
constexpr ParameterBlock kChargerSupply{"09A0FA26", "09A1FA27", nullptr, nullptr, false};
constexpr ParameterBlock kAdjustedCurrent{"09A0FA34", "09A1FA35", "09A0FA36", "09A1FA37", true};
constexpr ParameterBlock kModuleVersion{"09A0FA38", "09A1FA39", nullptr, nullptr, true};

// charging_layout.cpp picks a tab's rows by comparing these strings with `strcmp`, so they must
// stay equal to the tab titles given there.
constexpr const char* kBasicPage = "基础设置";
constexpr const char* kRunningPage = "运行信息";
constexpr const char* kChargerPage = "充电机信息";

// With ValueDisplay::Words, the label shows a word and `editorContentShowing` maps it back to the
// combo item at the same index. For example, "BMC测量值" is index 2, which gives "02-BMC测量值". The two
// lists must keep the same order and length.
constexpr const char* kCurrentSources[] = {"00-充电机测量值", "01-独立的电流检测", "02-BMC测量值"};
constexpr const char* kCurrentSourceWords[] = {"充电机测量值", "独立的电流检测", "BMC测量值"};
// The sensor count row shows its index as a number. `editorContentShowing` turns "1" into "1个温感",
// while a number outside 0 to 2 selects nothing.
constexpr const char* kSensorCounts[] = {"不使用温感", "1个温感", "2个温感"};
// Currents the module may be set to, in A.
constexpr ValueRange kCurrentLimit{0.1, 400};

// Written as unsigned bytes, shown as the module reports them, signed.
constexpr ParameterRow byteRow(const char* selector, double high, const char* captionLabel,
                               const char* caption, const char* value, const char* read,
                               const char* edit, const char* save, const char* unit) {
    // `high` is 100 for the SOC and 95 for both socket temperatures. UnsignedInteger sets a floor
    // of 0, so `acceptedInput` refuses negative text even though the value is coded as a signed
    // byte.
    return {&kBasic,
            selector,
            value,
            edit,
            read,
            save,
            ValueCoding::SignedByte,
            InputCheck::UnsignedInteger,
            {0, high},
            0,
            {kBasicPage, nullptr, captionLabel, caption, unit},
            {},
            ValueDisplay::SignedByte};
}

// A charger value is valid when byte 1 is "01".
constexpr ParameterRow chargerRow(const char* selector, const char* captionLabel,
                                  const char* caption, const char* value, const char* read,
                                  const char* unit) {
    // These rows have no editor, no save button and no check. Their ValueDisplay::ValidSingle
    // display uses byte 1 as the validity mark, and each value is shown with one decimal.
    // Selectors 00 to 05 are spread over the table in the order the page lists them.
    return {&kChargerValues,
            selector,
            value,
            nullptr,
            read,
            nullptr,
            ValueCoding::Single,
            InputCheck::None,
            {0, 0},
            1,
            {kChargerPage, nullptr, captionLabel, caption, unit},
            {},
            ValueDisplay::ValidSingle,
            {},
            "Not read"};
}

// Within each page the rows appear in this table's order, because `addRows` walks the table and
// gives each matching row the next grid line.
constexpr ParameterRow kChargingRows[] = {
    {&kBasic,
     "00",
     "测量电流值来源显示标签",
     "测量电流值来源选择组合框",
     "读测量电流值来源按钮",
     "保存测量电流值来源按钮",
     ValueCoding::ComboIndex,
     InputCheck::ItemSelected,
     {0, 2},
     0,
     {kBasicPage, nullptr, "测量电流值来源标记标签", "测量电流值来源", nullptr},
     kCurrentSources,
     ValueDisplay::Words,
     kCurrentSourceWords,
     "未设置"},
    byteRow("01", 100, "报告给充电机最高的SOC标记标签", "报告给充电机最高的SOC",
            "报告给充电机最高的SOC显示标签", "读报告给充电机最高的SOC按钮",
            "报告给充电机最高的SOC设定编辑框", "保存报告给充电机最高的SOC按钮", "%"),
    byteRow("02", 95, "充电插座温度保护值标记标签", "充电插座温度保护值",
            "充电插座温度保护值显示标签", "读充电插座温度保护值按钮",
            "充电插座温度保护值设定编辑框", "保存充电插座温度保护值按钮", "°C"),
    byteRow("03", 95, "充电插座温度预警值标记标签", "充电插座温度预警值",
            "充电插座温度预警值显示标签", "读充电插座温度预警值按钮",
            "充电插座温度预警值设定编辑框", "保存充电插座温度预警值按钮", "°C"),
    {&kBasic,
     "04",
     "充电插座温度传感器数量显示标签",
     "充电插座温度传感器数量选择组合框",
     "读充电插座温度传感器数量按钮",
     "保存充电插座温度传感器数量按钮",
     ValueCoding::ComboIndex,
     InputCheck::ItemSelected,
     {0, 2},
     0,
     {kBasicPage, nullptr, "充电插座温度传感器数量标记标签", "充电插座温度传感器数量", nullptr},
     kSensorCounts,
     ValueDisplay::SignedByte},
    {&kSocketLimit,
     "00",
     "充电插座电流限制值显示标签",
     "充电插座电流限制值设定编辑框",
     "读充电插座电流限制值按钮",
     "保存充电插座电流限制值按钮",
     ValueCoding::Single,
     InputCheck::Decimal,
     kCurrentLimit,
     1,
     {kBasicPage, nullptr, "充电插座电流限制值标记标签", "充电插座电流限制值", "A"}},

    // Valid for the charge in progress only: no stored parameter.
    {&kAdjustedCurrent,
     "00",
     "调节充电电流显示标签",
     "充电电流调节编辑框",
     "读取调节充电电流值按钮",
     "调节充电电流按钮",
     ValueCoding::Single,
     InputCheck::Decimal,
     kCurrentLimit,
     1,
     {kRunningPage, nullptr, "充电电流调节标记标签", "调节充电电流（本次有效）", "A", "调节"},
     {},
     ValueDisplay::ByCoding,
     {},
     nullptr,
     false},
    {&kModuleVersion,
     "00",
     "CCM模块版本显示标签",
     nullptr,
     "读CCM版本按钮",
     nullptr,
     ValueCoding::Unsigned32,
     InputCheck::None,
     {0, 0},
     0,
     {kRunningPage, nullptr, "CCM模块版本标记标签", "CCM模块版本", nullptr}},

    // The charger's captions are named beyond the form, so that the caption table reaches them.
    chargerRow("00", "充电机最高输出电压标记标签", "充电机最高输出电压",
               "充电机最高输出电压显示标签", "读充电机最高输出电压按钮", "V"),
    chargerRow("01", "充电机最低输出电压标记标签", "充电机最低输出电压",
               "充电机最低输出电压显示标签", "读充电机最低输出电压按钮", "V"),
    chargerRow("02", "充电机最大输出电流标记标签", "充电机最大输出电流",
               "充电机最大输出电流显示标签", "读充电机最大输出电流按钮", "A"),
    chargerRow("03", "充电机最小输出电流标记标签", "充电机最小输出电流",
               "充电机最小输出电流显示标签", "读充电机最小输出电流按钮", "A"),
    {&kChargerSupply,
     nullptr,
     "充电机12V供电电压显示标签",
     nullptr,
     "读充电机12V供电电压按钮",
     nullptr,
     ValueCoding::SingleInWord1,
     InputCheck::None,
     {0, 0},
     2,
     {kChargerPage, nullptr, "充电机12V供电电压标记标签", "充电机12V供电电压", "V"}},
    chargerRow("04", "充电机报告当前输出电压标记标签", "充电机报告当前输出电压",
               "充电机报告当前输出电压显示标签", "读充电机报告当前输出电压按钮", "V"),
    chargerRow("05", "充电机报告当前输出电流标记标签", "充电机报告当前输出电流",
               "充电机报告当前输出电流显示标签", "读充电机报告当前输出电流按钮", "A"),
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole run. It covers all 15 rows,
// grouped only by their `place.group`.
std::span<const ParameterRow> chargingRows() {
    return kChargingRows;
}

}  // namespace bms
