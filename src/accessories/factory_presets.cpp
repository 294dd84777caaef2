/*
 * Fixed tables for the factory presets and pre-calibrations: the values a preset fills into the
 * main window's parameter pages, and the buttons a pre-calibration presses there. Each entry is
 * tagged with the page its control stands on. The four functions at the end hand out spans over
 * these tables, so callers walk the entries in table order without copying them. Both BMC tables
 * visit the pages in the same order, Signal first and CellVoltage last.
 */
#include "accessories/factory_presets.h"

namespace bms::factory {
namespace {

using enum ParameterPage;

// A combo box entry carries its item counted from 0 and a null text. An edit box entry carries -1
// and its text exactly as written, so "0.2666666" and "-10" reach the box unchanged. For example,
// {Traits, ..., 2, nullptr} selects the third item of that combo box on page 6.
constexpr PresetValue kBmcValues[] = {
    {Signal, "单信号充放电设置选择组合框", 1, nullptr},
    {Signal, "自动开放电选择组合框", 1, nullptr},
    {Signal, "放电唤醒信号选择组合框", 1, nullptr},
    {Signal, "是否打开蜂鸣器选择组合框", 1, nullptr},
    {Signal, "是否安装PCC选择组合框", 1, nullptr},
    {Signal, "是否安装漏电检测模块选择组合框", 0, nullptr},
    {Signal, "是否安装烧结检测模块选择组合框", 0, nullptr},
    {Traits, "电池类型选择组合框", 2, nullptr},
    {PackSet, "修改额定容量编辑框", -1, "135"},
    {PackSet, "修改额定总电压编辑框", -1, "320"},
    {PackSet, "修改最高充电总电压编辑框", -1, "380"},
    {PackSet, "修改最大充电电流编辑框", -1, "8"},
    {PackSet, "修改最小充电电流编辑框", -1, "1"},
    {PackSet, "修改最低放电总电压编辑框", -1, "275"},
    {PackSet, "修改最大放电电流编辑框", -1, "8"},
    {PackSet, "修改最小放电电流编辑框", -1, "1"},
    {PowerMeter, "电流传感器参数输入编辑框", -1, "0.2666666"},
    {PowerMeter, "BMC型号选择组合框", 1, nullptr},
    {Bic, "安装BIC数量设定编辑框", -1, "1"},
    {Bic, "热敏电阻类型设定编辑框", -1, "1"},
    {Temperature, "极限高温保护设定编辑框", -1, "55"},
    {Temperature, "极限低温保护设定编辑框", -1, "-10"},
    {Temperature, "充电高温保护设定编辑框", -1, "45"},
    {Temperature, "降电流充电高温值设定编辑框", -1, "35"},
    {Temperature, "降电流充电低温值设定编辑框", -1, "18"},
    {Temperature, "充电低温保护设定编辑框", -1, "0"},
    {Temperature, "放电高温保护设定编辑框", -1, "50"},
    {Temperature, "降电流放电高温值设定编辑框", -1, "35"},
    {Temperature, "降电流放电低温值设定编辑框", -1, "15"},
    {Temperature, "放电低温保护设定编辑框", -1, "0"},
    {Temperature, "温度恢复回差设定编辑框", -1, "1"},
    {Temperature, "允许均衡温差设定编辑框", -1, "10"},
    {CellVoltage, "最高极限电压设定编辑框", -1, "3700"},
    {CellVoltage, "最低极限电压设定编辑框", -1, "2400"},
    {CellVoltage, "充电终止电压设定编辑框", -1, "3600"},
    {CellVoltage, "恢复充电电压设定编辑框", -1, "3550"},
    {CellVoltage, "降电流充电电压设定编辑框", -1, "3500"},
    {CellVoltage, "降电流放电电压设定编辑框", -1, "3050"},
    {CellVoltage, "恢复放电电压设定编辑框", -1, "2900"},
    {CellVoltage, "放电终止电压设定编辑框", -1, "2700"},
    {CellVoltage, "均衡开启压差设定编辑框", -1, "5"},
    {CellVoltage, "开始均衡电压设定编辑框", -1, "3200"},
};

// The presses follow the values page by page, 43 presses against 42 values. The PowerMeter page
// has three buttons pressed for its two values, while every other BMC page presses as many buttons
// as it fills values.
constexpr PressedButton kBmcPresses[] = {
    {Signal, "保存单信号充放电设置按钮"},
    {Signal, "保存自动开启放电按钮"},
    {Signal, "保存放电唤醒信号按钮"},
    {Signal, "保存是否打开蜂鸣器按钮"},
    {Signal, "保存是否安装PCC按钮"},
    {Signal, "保存是否安装漏电检测模块按钮"},
    {Signal, "保存是否安装烧结检测模块按钮"},
    {Traits, "保存电池类型按钮"},
    {PackSet, "保存额定容量按钮"},
    {PackSet, "保存额定总电压按钮"},
    {PackSet, "保存最高充电总电压按钮"},
    {PackSet, "保存最大充电电流按钮"},
    {PackSet, "保存最小充电电流按钮"},
    {PackSet, "保存最低放电总电压按钮"},
    {PackSet, "保存最大放电电流按钮"},
    {PackSet, "保存最小放电电流按钮"},
    {PowerMeter, "电流检测标定按钮"},
    {PowerMeter, "自动设置电流传感器零位按钮"},
    {PowerMeter, "总电压检测标定按钮"},
    {Bic, "保存安装BIC数量按钮"},
    {Bic, "保存热敏电阻类型按钮"},
    {Temperature, "保存极限高温保护按钮"},
    {Temperature, "保存极限低温保护按钮"},
    {Temperature, "保存充电高温保护按钮"},
    {Temperature, "保存降电流充电高温值按钮"},
    {Temperature, "保存降电流充电低温值按钮"},
    {Temperature, "保存充电低温保护按钮"},
    {Temperature, "保存放电高温保护按钮"},
    {Temperature, "保存降电流放电高温值按钮"},
    {Temperature, "保存降电流放电低温值按钮"},
    {Temperature, "保存放电低温保护按钮"},
    {Temperature, "保存温度恢复回差按钮"},
    {Temperature, "保存允许均衡温差按钮"},
    {CellVoltage, "保存最高极限电压按钮"},
    {CellVoltage, "保存最低极限电压按钮"},
    {CellVoltage, "保存充电终止电压按钮"},
    {CellVoltage, "保存恢复充电电压按钮"},
    {CellVoltage, "保存降电流充电电压按钮"},
    {CellVoltage, "保存降电流放电电压按钮"},
    {CellVoltage, "保存恢复放电电压按钮"},
    {CellVoltage, "保存放电终止电压按钮"},
    {CellVoltage, "保存均衡开启压差按钮"},
    {CellVoltage, "保存开始均衡电压按钮"},
};

// All eight CCM values stand on page 8; the sensor-count combo takes item 2, its third entry.
constexpr PresetValue kCcmValues[] = {
    {GbtCharging, "测量电流值来源选择组合框", 1, nullptr},
    {GbtCharging, "报告给充电机最高的SOC设定编辑框", -1, "100"},
    {GbtCharging, "充电插座温度保护值设定编辑框", -1, "60"},
    {GbtCharging, "充电插座温度预警值设定编辑框", -1, "50"},
    {GbtCharging, "充电插座温度传感器数量选择组合框", 2, nullptr},
    {GbtCharging, "直流充电口模块型号选择组合框", 1, nullptr},
    {GbtCharging, "直流充电口电流传感器参数输入编辑框", -1, "0.6666666"},
    {GbtCharging, "充电插座电流限制值设定编辑框", -1, "6.5"},
};

// The first six presses save six of the values above. The model combo and the sensor-parameter
// edit get no save press, and the last two presses are the charge port's calibration and
// zero-setting buttons.
constexpr PressedButton kCcmPresses[] = {
    {GbtCharging, "保存测量电流值来源按钮"},
    {GbtCharging, "保存报告给充电机最高的SOC按钮"},
    {GbtCharging, "保存充电插座温度保护值按钮"},
    {GbtCharging, "保存充电插座温度预警值按钮"},
    {GbtCharging, "保存充电插座温度传感器数量按钮"},
    {GbtCharging, "保存充电插座电流限制值按钮"},
    {GbtCharging, "直流充电口电流检测标定按钮"},
    {GbtCharging, "直流充电口自动设置电流传感器零位按钮"},
};

}  // namespace

// The spans view static arrays, so they stay valid for the whole run and keep the table order.
std::span<const PresetValue> bmcPresetValues() {
    return kBmcValues;
}

std::span<const PressedButton> bmcPreCalibration() {
    return kBmcPresses;
}

std::span<const PresetValue> ccmPresetValues() {
    return kCcmValues;
}

std::span<const PressedButton> ccmPreCalibration() {
    return kCcmPresses;
}

}  // namespace bms::factory
