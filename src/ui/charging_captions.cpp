// Chinese and English captions of page "GB/T直流充电": the CCM module's settings, what the
// charger reports, and the calibration of the charging port's current sensor.

#include "ui/charging_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// The page's fixed entries, in tab order. The number in a combo box's entries picks the item and
// counts from 1 here: item 1 of the current-source box is 00-充电机测量值 and item 3 is 02-BMC测量值. The
// array has internal linkage and is copied into the caller's table on each call.
const CaptionEntry kChargingEntries[] = {
    {"国标充电设置项目选择夹", 1, "基础设置", "Basic settings"},
    {"国标充电设置项目选择夹", 2, "运行信息", "Running info"},
    {"国标充电设置项目选择夹", 3, "充电机信息", "Charger info"},
    {"国标充电设置项目选择夹", 4, "重要声明", "Important statement"},

    // Page "基础设置".
    {"测量电流值来源标记标签", kCaption, "测量电流值来源", "Source of the measured current"},
    {"测量电流值来源选择组合框", 1, "00-充电机测量值", "00-By the charger"},
    {"测量电流值来源选择组合框", 2, "01-独立的电流检测", "01-Own current sensor"},
    {"测量电流值来源选择组合框", 3, "02-BMC测量值", "02-By the BMC"},
    {"报告给充电机最高的SOC标记标签", kCaption, "报告给充电机最高的SOC",
     "Highest SOC reported to the charger"},
    {"充电插座温度保护值标记标签", kCaption, "充电插座温度保护值", "Socket protection temperature"},
    {"充电插座温度预警值标记标签", kCaption, "充电插座温度预警值", "Socket warning temperature"},
    {"充电插座温度传感器数量标记标签", kCaption, "充电插座温度传感器数量",
     "Socket temperature sensors"},
    {"充电插座温度传感器数量选择组合框", 1, "不使用温感", "No sensor"},
    {"充电插座温度传感器数量选择组合框", 2, "1个温感", "1 sensor"},
    {"充电插座温度传感器数量选择组合框", 3, "2个温感", "2 sensors"},
    {"充电插座电流限制值标记标签", kCaption, "充电插座电流限制值", "Socket current limit"},

    // The charging port's current calibration.
    {"总电流检测标定分组框1", kCaption, "独立的直流充电口电流检测标定",
     "DC charging port current calibration"},
    {"总电流检测标定方式1标记标签1", kCaption, "方式1：标定传感器",
     "Method 1: calibrate the sensor"},
    {"选择型号标记", kCaption, "选择型号", "Select model"},
    {"传感器输出值标记1", kCaption, "传感器输出值", "Sensor output value"},
    {"直流充电口电流检测标定按钮", kCaption, "标定", "Calibration"},
    {"总电流检测标定方式2标记标签1", kCaption, "方式2：步进微调", "Method 2: step fine adjustment"},
    {"直流充电口电流检测步进微调加大按钮", kCaption, "加大", "Increase"},
    {"直流充电口电流检测步进微调减小按钮", kCaption, "减小", "Decrease"},
    {"核对电流量程标记标签1", kCaption, "核对电流量程", "Check current range"},
    {"电流传感器零位标记标签1", kCaption, "电流传感器零位", "Current sensor zero position"},
    {"直流充电口自动设置电流传感器零位按钮", kCaption, "自动", "Auto"},
    {"直流充电口手动设置电流传感器零位按钮", kCaption, "手动", "Manual"},

    // Page "运行信息".
    {"充电电流调节标记标签", kCaption, "调节充电电流（本次有效）",
     "Adjust charging current (this charge only)"},
    {"调节充电电流按钮", kCaption, "调节", "Adjust"},
    {"CCM模块版本标记标签", kCaption, "CCM模块版本", "CCM module version"},
    {"充电插座温度预警值标记标签8", kCaption, "电池组当前电压", "Pack voltage"},
    {"充电插座温度预警值标记标签9", kCaption, "电池组当前电流", "Pack current"},
    {"充电插座温度预警值标记标签10", kCaption, "电池组当前功率", "Pack power"},
    {"直流充电口电流检测值标记标签", kCaption, "直流充电口电流检测值", "DC charging port current"},
    {"直流充电插座温度值标记标签", kCaption, "直流充电插座温度值", "DC socket temperatures"},
    {"复位充电故障状态按钮", kCaption, "复位充电故障状态", "Reset the charging fault"},

    // Page "充电机信息".
    {"充电机最高输出电压标记标签", kCaption, "充电机最高输出电压", "Charger max output voltage"},
    {"充电机最低输出电压标记标签", kCaption, "充电机最低输出电压", "Charger min output voltage"},
    {"充电机最大输出电流标记标签", kCaption, "充电机最大输出电流", "Charger max output current"},
    {"充电机最小输出电流标记标签", kCaption, "充电机最小输出电流", "Charger min output current"},
    {"充电机12V供电电压标记标签", kCaption, "充电机12V供电电压", "Charger 12 V supply"},
    {"充电机报告当前输出电压标记标签", kCaption, "充电机报告当前输出电压",
     "Output voltage reported by the charger"},
    {"充电机报告当前输出电流标记标签", kCaption, "充电机报告当前输出电流",
     "Output current reported by the charger"},
    {"充电机报告当前暂停状态标记标签", kCaption, "充电机报告当前暂停状态",
     "Pause state reported by the charger"},
    {"控制充电机暂停充电按钮", kCaption, "暂停", "Pause"},
    {"控制充电机继续充电按钮", kCaption, "继续", "Continue"},
};

}  // namespace

// Appends rather than replaces, so the caller's entries stay, and calling this twice on one table
// adds every entry twice. The order is the fixed entries, then the shared Read captions, then the
// shared Save captions.
void addChargingCaptions(CaptionTable& table) {
    // Copies the whole array, in its declared order, onto the end of the table.
    table.insert(table.end(), std::begin(kChargingEntries), std::end(kChargingEntries));
    // Twenty-one read buttons across the tabs share 读取/Read: six for the settings of 基础设置, three
    // for the calibration readings, four for the running info and eight for the charger values.
    addSharedCaption(table, "读取", "Read",
                     {"读测量电流值来源按钮",
                      "读报告给充电机最高的SOC按钮",
                      "读充电插座温度保护值按钮",
                      "读充电插座温度预警值按钮",
                      "读充电插座温度传感器数量按钮",
                      "读充电插座电流限制值按钮",
                      "直流充电口读电流量程按钮",
                      "直流充电口读电流传感器零位按钮",
                      "读直流充电口独立电流检测标定界面_实时电流值按钮",
                      "读取调节充电电流值按钮",
                      "读CCM版本按钮",
                      "读直流充电口电流检测值按钮",
                      "读直流充电插座温度值按钮",
                      "读充电机最高输出电压按钮",
                      "读充电机最低输出电压按钮",
                      "读充电机最大输出电流按钮",
                      "读充电机最小输出电流按钮",
                      "读充电机12V供电电压按钮",
                      "读充电机报告当前输出电压按钮",
                      "读充电机报告当前输出电流按钮",
                      "读充电机报告当前暂停状态按钮"});
    // Only the six settings of 基础设置 have save buttons, one for each of that tab's read buttons, so
    // each of those settings has both a read and a save caption.
    addSharedCaption(table, "保存", "Save",
                     {"保存测量电流值来源按钮", "保存报告给充电机最高的SOC按钮",
                      "保存充电插座温度保护值按钮", "保存充电插座温度预警值按钮",
                      "保存充电插座温度传感器数量按钮", "保存充电插座电流限制值按钮"});
}

}  // namespace bms
