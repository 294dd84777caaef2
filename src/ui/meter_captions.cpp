// Chinese and English captions of the energy meter windows. The "Read", "Save" and "Clear"
// buttons and the units are English in both languages.

#include "ui/meter_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// The kTitle entry, which names no control, is the one the title lookup returns. Tab pages 1 to 3
// follow the order of 选择夹1's pages.
CaptionTable buildDcMeterCaptions() {
    CaptionTable table = {
        {nullptr, kTitle, "直流电能表信息", "DC energy meter"},
        {"选择夹1", 1, "实时数据", "Live data"},
        {"选择夹1", 2, "参数设置", "Settings"},
        {"选择夹1", 3, "出厂设置", "Factory settings"},

        // Page "实时数据".
        {"标签2", kCaption, "读取的模块编号", "Meter number"},
        {"电压标签", kCaption, "电压", "Voltage"},
        {"电流标签", kCaption, "电流", "Current"},
        {"功率标签", kCaption, "功率", "Power"},
        {"标签1", kCaption, "正向总电能", "Forward energy"},
        {"标签12", kCaption, "反向总电能", "Reverse energy"},
        {"标签5", kCaption, "正向总电能小计1", "Forward subtotal 1"},
        {"标签4", kCaption, "反向总电能小计1", "Reverse subtotal 1"},
        {"标签9", kCaption, "正向总电能小计2", "Forward subtotal 2"},
        {"标签8", kCaption, "反向总电能小计2", "Reverse subtotal 2"},

        // Page "参数设置".
        {"分组框3", kCaption, "基础设置", "Basic settings"},
        {"固件版本标题标签", kCaption, "固件版本", "Firmware version"},
        {"模块ID标题标签", kCaption, "模块ID", "Module ID"},
        {"报告数据周期标题标签", kCaption, "报告数据周期（秒）", "Report period (s)"},
        {"分组框1", kCaption, "电压检测", "Voltage measurement"},
        {"分组框2", kCaption, "电流检测", "Current measurement"},
        {"电压量程选择标题标签", kCaption, "电压量程（V）", "Voltage range (V)"},
        {"电流互感器倍率标题标签", kCaption, "电流量程（A）", "Current range (A)"},
        {"报告数据周期标题标签1", kCaption, "电压零点偏移调整", "Voltage zero offset"},
        {"报告数据周期标题标签2", kCaption, "电流零点偏移调整", "Current zero offset"},
        {"电压量程扩展功能选择框", kCaption, "扩展", "Extension"},
        {"传感器输出值标记", kCaption, "传感器输出值", "Sensor output"},

        // Page "出厂设置".
        {"分组框4", kCaption, "出厂标定", "Factory calibration"},
        {"更改出厂参数选择框", kCaption, "更改出厂参数", "Change factory settings"},
    };
    // The four confirmation hints on the factory and calibration controls all share one caption.
    addSharedCaption(table, "输入411确认", "Enter 411 to confirm",
                     {"标签15", "标签16", "标签17", "标签18"});
    // Each of these calls pairs one caption with the matching voltage and current button, so both
    // sides always read alike.
    addSharedCaption(table, "加大", "Increase", {"加大电压量程按钮", "加大电流量程按钮"});
    addSharedCaption(table, "减小", "Decrease", {"减小电压量程按钮", "减小电流量程按钮"});
    // The automatic zero calibration buttons for voltage and current share the Auto caption.
    addSharedCaption(table, "自动", "Auto", {"自动校准电压零点按钮", "自动校准电流零点按钮"});
    // The manual save buttons for the voltage and current zero points share the Manual caption.
    addSharedCaption(table, "手动", "Manual", {"保存校准电压零点按钮", "保存校准电流零点按钮"});
    // The reset buttons for voltage and current zero calibration share the Reset caption.
    addSharedCaption(table, "复位", "Reset", {"复位电压零点校准按钮", "复位电流零点校准按钮"});
    return table;
}

// The AC meter table has its title and four tab pages, 电表0 to 2 and 设置, in that order. Every entry
// is listed directly, with no shared captions.
CaptionTable buildAcMeterCaptions() {
    CaptionTable table = {
        {nullptr, kTitle, "交流电能表信息", "AC energy meter"},
        {"选择夹1", 1, "电表0", "Meter 0"},
        {"选择夹1", 2, "电表1", "Meter 1"},
        {"选择夹1", 3, "电表2", "Meter 2"},
        {"选择夹1", 4, "设置", "Settings"},

        // Page "电表0".
        {"表号0_A相有功功率标签", kCaption, "A相有功功率", "Phase A active power"},
        {"表号0_B相有功功率标签", kCaption, "B相有功功率", "Phase B active power"},
        {"表号0_C相有功功率标签", kCaption, "C相有功功率", "Phase C active power"},
        {"表号0_总有功功率标签", kCaption, "总有功功率", "Total active power"},
        {"表号0_A相电压标签", kCaption, "A相电压", "Phase A voltage"},
        {"表号0_B相电压标签", kCaption, "B相电压", "Phase B voltage"},
        {"表号0_C相电压标签", kCaption, "C相电压", "Phase C voltage"},
        {"表号0_A相电流标签", kCaption, "A相电流", "Phase A current"},
        {"表号0_B相电流标签", kCaption, "B相电流", "Phase B current"},
        {"表号0_C相电流标签", kCaption, "C相电流", "Phase C current"},
        {"表号0_A相电压标签2", kCaption, "零线电流", "Neutral current"},
        {"表号0_频率标签", kCaption, "频率", "Frequency"},
        {"标签1", kCaption, "正向有功总电能", "Forward active energy"},
        {"标签12", kCaption, "反向有功总电能", "Reverse active energy"},
        {"标签11", kCaption, "组合有功总电能", "Combined active energy"},
        {"标签6", kCaption, "当颜色闪烁，说明对应的数据正在刷新",
         "A flashing value is being refreshed"},

        // Page "设置".
        {"分组框3", kCaption, "基础设置", "Basic settings"},
        {"固件版本标题标签", kCaption, "固件版本", "Firmware version"},
        {"模块ID标题标签", kCaption, "模块ID", "Module ID"},
        {"通信周期标题标签", kCaption, "通信周期", "Report period"},
        {"电压互感器倍率标题标签", kCaption, "电压互感器倍率", "Voltage transformer ratio"},
        {"电流互感器倍率标题标签", kCaption, "电流互感器倍率", "Current transformer ratio"},
        {"电流互感器倍率标题标签1", kCaption, "优先报告信息项", "Priority report item"},
        {"开启优先报告选择框", kCaption, "开启", "On"},
        {"通信波特率标题标签", kCaption, "通信波特率", "Baud rate"},
        {"编号0_总有功功率标签5", kCaption, "目标电表号", "Target meter address"},
        {"按钮1", kCaption, "使用通配地址", "Use the wildcard address"},
        {"分组框1", kCaption, "主动上报信息", "Reported values"},
        {"有功功率_主动上报_选择框", kCaption, "有功功率", "Active power"},
        {"电压_主动上报_选择框", kCaption, "电压", "Voltage"},
        {"电流_主动上报_选择框", kCaption, "电流", "Current"},
        {"频率_主动上报_选择框", kCaption, "频率", "Frequency"},
        {"选择框2", kCaption, "无功功率", "Reactive power"},
        {"选择框8", kCaption, "零线电流", "Neutral current"},
        {"选择框3", kCaption, "视在功率", "Apparent power"},
        {"选择框7", kCaption, "功率因数", "Power factor"},
        {"选择框9", kCaption, "相角", "Phase angle"},
    };
    // The caption lookup matches entries by text. For example, 标签1 and 标签12 here have the same
    // control names as in the DC table but different texts, and the two tables are never mixed
    // because each window resolves to its own table.
    return table;
}

}  // namespace

// The table is built once, on the first call. Later calls, including each one made by the lookup,
// return the same table.
const CaptionTable& dcMeterCaptions() {
    static const CaptionTable table = buildDcMeterCaptions();
    return table;
}

// Built once in the same way as the DC table, on the first call from secondaryWindowCaptions or
// elsewhere.
const CaptionTable& acMeterCaptions() {
    static const CaptionTable table = buildAcMeterCaptions();
    return table;
}

}  // namespace bms
