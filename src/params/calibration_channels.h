#pragma once

// The controls of the three measuring channels: the total voltage and the pack current on
// page "功率表", and the current of the separate DC charging port on page "GB/T直流充电".

namespace bms {

struct StepControls {
    const char* combo;  // "0.01%", "0.1%", "1%", "10%"
    const char* increase;
    const char* decrease;
};

struct CurrentChannel {
    const char* group;
    const char* groupCaption;
    const char* methodOneLabel;
    const char* fullScaleCaptionLabel;  // nullptr: an unnamed caption
    const char* fullScaleCaption;
    const char* fullScaleCombo;
    const char* fullScaleItems[3];
    const char* sensitivityCaptionLabel;
    const char* sensitivity;
    const char* calibrate;
    const char* methodTwoLabel;
    StepControls step;
    const char* range;  // value label of the range row
    const char* zero;   // value label of the zero row
    const char* autoZero;
    const char* manualZero;
    const char* manualZeroEdit;
};

inline constexpr const char* kStepItems[] = {"0.01%", "0.1%", "1%", "10%"};

inline constexpr CurrentChannel kPackCurrent{
    "电流检测标定分组框",
    "电流检测标定",
    "总电流检测标定方式1标记标签",
    "选择BMC型号标记",
    "选择BMC版本",
    "BMC型号选择组合框",
    {"BMC-3746(50mV)", "BMC-3746(40mV)", "BMC-3746(25mV)"},
    "传感器输出值标记",
    "电流传感器参数输入编辑框",
    "电流检测标定按钮",
    "总电流检测标定方式2标记标签",
    {"总电流步进标定选择组合框", "总电流检测步进微调加大按钮", "总电流检测步进微调减小按钮"},
    "总电流量程显示标签",
    "电流传感器零位显示标签",
    "自动设置电流传感器零位按钮",
    "手动设置电流传感器零位按钮",
    "电流传感器零位值编辑框"};

inline constexpr CurrentChannel kPortCurrent{
    "总电流检测标定分组框1",
    "独立的直流充电口电流检测标定",
    "总电流检测标定方式1标记标签1",
    "选择型号标记",
    "选择型号",
    "直流充电口模块型号选择组合框",
    {"50mV", "40mV", "25mV"},
    "传感器输出值标记1",
    "直流充电口电流传感器参数输入编辑框",
    "直流充电口电流检测标定按钮",
    "总电流检测标定方式2标记标签1",
    {"直流充电口电流步进标定选择组合框", "直流充电口电流检测步进微调加大按钮",
     "直流充电口电流检测步进微调减小按钮"},
    "直流充电口电流量程显示标签",
    "直流充电口电流传感器零位显示标签",
    "直流充电口自动设置电流传感器零位按钮",
    "直流充电口手动设置电流传感器零位按钮",
    "直流充电口电流传感器零位值编辑框"};

inline constexpr StepControls kVoltageStep{"总电压步进标定选择组合框", "总电压检测步进微调加大按钮",
                                           "总电压检测步进微调减小按钮"};
inline constexpr const char* kVoltageRange = "总电压量程显示标签";

}  // namespace bms
