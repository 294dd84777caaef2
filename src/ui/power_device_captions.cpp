// Chinese and English captions of the power device windows. The "Read" and "Save" buttons,
// the units and the lamp captions are English in both languages.

#include "ui/power_device_captions.h"

#include <span>

namespace bms {
namespace {

using namespace caption_target;

// Rows shared word for word by several windows; each table that lists kFirmware or kEmsTimeout
// gets an entry for the control of that name in its own window.
constexpr CaptionEntry kFirmware{"固件版本标题标签", kCaption, "固件版本", "Firmware version"};
constexpr CaptionEntry kEmsTimeout{"EMS指令超时时间标题标签", kCaption, "EMS指令超时时间",
                                   "EMS command time-out"};

// The power limits and adjustments that the PCS and the EMS share.
constexpr CaptionEntry kPowerLimits[] = {
    {"限制最大充电功率标题标签", kCaption, "限制最大充电功率", "Max charge power limit"},
    {"限制最大放电功率标题标签", kCaption, "限制最大放电功率", "Max discharge power limit"},
    {"调节最大充电功率标题标签", kCaption, "调节最大充电功率", "Adjusted max charge power"},
    {"调节最大放电功率标题标签", kCaption, "调节最大放电功率", "Adjusted max discharge power"},
};

// The charge current rows and the test command of the MPPT and the charging module.
constexpr CaptionEntry kChargeCommand[] = {
    kFirmware,
    kEmsTimeout,
    {"是否关联BMS控制标题标签", kCaption, "直接关联我方BMS控制", "Controlled directly by this BMS"},
    {"调节充电限制电流标题标签", kCaption, "调节充电限制电流", "Adjusted charge current limit"},
    {"标签4", kCaption, "电流", "Current"},
    {"标签5", kCaption, "电压", "Voltage"},
    {"选择框1", kCaption, "定时发送", "Send every second"},
};

// Appends the entries of each part in the order the parts are listed, so pcsCaptions yields its
// own entries followed by the four power limit rows; an empty list gives an empty table. Each
// array converts to a span of its full length.
CaptionTable joined(std::initializer_list<std::span<const CaptionEntry>> parts) {
    CaptionTable table;
    for (std::span<const CaptionEntry> part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

// Built once for thermalModuleCaptions; the eight Read buttons and the eight Save buttons, one per
// setting row, each share one caption pair, added after the single-control entries.
CaptionTable buildThermalModuleCaptions() {
    CaptionTable table = {
        {nullptr, kTitle, "制冷和加热控制模块设定", "Cooling and Heating control module Settings"},
        {"设定参数_单选框", kCaption, "设定参数（记忆）", "Setting (memory)"},
        {"临时调节参数_单选框", kCaption, "临时调节参数（重启失效）",
         "Temporary adjust (restart failure)"},
        {"切换至运行信息界面_按钮", kCaption, "切换至运行信息界面",
         "Switch to the run-info interface"},
        {"制冷使能_标记标签", kCaption, "制冷使能", "Enable Cooling"},
        {"制冷开启温度标记标签", kCaption, "制冷开启温度", "Cooling ON temperature"},
        {"制冷关闭温度标记标签", kCaption, "制冷关闭温度", "Cooling OFF temperature"},
        {"加热使能_标记标签", kCaption, "加热使能", "Enable Heating"},
        {"加热开启温度标记标签", kCaption, "加热开启温度", "Heating ON temperature"},
        {"加热关闭温度标记标签", kCaption, "加热关闭温度", "Heating OFF temperature"},
        {"允许温控工作的最大电池包温差_标记标签", kCaption, "允许温控工作的最大电池包温差",
         "Maximum battery temperature difference of allowable run"},
        {"临时调节最大超量_标记标签", kCaption, "临时调节最大超量",
         "Max Temporary-adjust excesses"},
    };
    // Read buttons are keyed 读_…_按钮 and Save buttons 保存_…_按钮, one for each setting row listed
    // above and in the same row order.
    addSharedCaption(table, "读取", "Read",
                     {"读_制冷使能_按钮", "读_制冷开启温度_按钮", "读_制冷关闭温度_按钮",
                      "读_加热使能_按钮", "读_加热开启温度_按钮", "读_加热关闭温度_按钮",
                      "读_允许温控工作的最大电池包温差_按钮", "读_临时调节最大超量_按钮"});
    addSharedCaption(table, "保存", "Save",
                     {"保存_制冷使能_按钮", "保存_制冷开启温度_按钮", "保存_制冷关闭温度_按钮",
                      "保存_加热使能_按钮", "保存_加热开启温度_按钮", "保存_加热关闭温度_按钮",
                      "保存_允许温控工作的最大电池包温差_按钮", "保存_临时调节最大超量_按钮"});
    return table;
}

}  // namespace

// The PCS and the EMS tables both append kPowerLimits after their own entries through joined, so a
// change to a limit caption there shows in both windows. The array and the joined table are
// function-local statics, built on the first call only.
const CaptionTable& pcsCaptions() {
    static const CaptionEntry kOwn[] = {
        {nullptr, kTitle, "PCS设置窗口", "PCS settings"},
        kFirmware,
        kEmsTimeout,
        {"固件版本标题标签1", kCaption, "机型最大放电功率", "Rated max discharge power"},
        {"固件版本标题标签2", kCaption, "机型最大充电功率", "Rated max charge power"},
        {"PCS安装数量标题标签", kCaption, "PCS安装数量（未）", "PCS installed (not used)"},
        {"是否关联BMS控制标题标签", kCaption, "直接关联我方BMS控制（未）",
         "Controlled directly by this BMS (not used)"},
        {"PCS受控状态显示标签", CaptionEntry::kUntilValue, "PCS受控信息", "PCS control"},
        {"EMS指令超时时间标题标签1", kCaption, "离网运行时，直接关联我方BMS控制，需安装放电继电器",
         "Off grid under direct control of this BMS, a discharge relay must be fitted"},
        {"EMS指令超时时间标题标签2", kCaption,
         "直接关联我方BMS控制、且并网运行时，充电功率限制、放电功率限制",
         "On grid under direct control of this BMS: charge and discharge power limits"},
    };
    // Ten own entries followed by the four of kPowerLimits, fourteen in all.
    static const CaptionTable table = joined({kOwn, kPowerLimits});
    return table;
}

// The control 选择夹1 appears three times, told apart by the numbers 1, 2 and 3 where other entries
// put kCaption. The EMS window takes kFirmware but not kEmsTimeout from the shared rows.
const CaptionTable& emsCaptions() {
    static const CaptionEntry kOwn[] = {
        {nullptr, kTitle, "EMS设置窗口", "EMS settings"},
        {"选择夹1", 1, "全局参数", "Global parameters"},
        {"选择夹1", 2, "并网设置", "On-grid settings"},
        {"选择夹1", 3, "光伏控制", "PV control"},
        kFirmware,
        {"固件版本标题标签1", kCaption,
         "不论组建单机系统、或是多机并联系统，以下参数，为全局所有储能单元的总控制参数",
         "For a single unit or several units in parallel alike, these parameters control all "
         "storage units together"},
        {"分组框4", kCaption, "信息", "Information"},
        {"分组框2", kCaption, "设定值", "Set values"},
        {"分组框3", kCaption, "调节值", "Adjusted values"},
        {"分组框1", kCaption, "并网工作模式", "On-grid working mode"},
        {"分组框5", kCaption, "并网放电防倒流功率自动控制",
         "On-grid discharge: automatic anti-backflow power control"},
        {"分组框6", kCaption, "根据用户容量自动限制充电功率",
         "Automatic charge power limit by the user's capacity"},
        {"并网或离网标题标签", kCaption, "并网或离网", "On or off grid"},
        {"停机倒计时标题标签", kCaption, "停机倒计时", "Stop countdown"},
        {"保留最小电网负载标题标签", kCaption, "保留最小电网负载", "Minimum grid load kept"},
        {"功率自动控制标题标签", kCaption, "功率自动控制参考", "Power control reference"},
        {"保留最小电网负载标题标签1", kCaption, "用户安装电力容量",
         "User's installed power capacity"},
        {"_根据用户容量自动调节充电功率参考项目_标题标签", kCaption, "功率自动控制参考",
         "Power control reference"},
        {"控制启动时间显示标签", kCaption, "运行时间：", "Run time:"},
        {"停机倒计时标题标签1", kCaption, "电表信息", "Meter"},
        {"停机倒计时标题标签2", kCaption, "低负载时脱离并网", "Leave the grid at low load"},
        {"停机倒计时标题标签4", kCaption, "其它在设计文档中记录的功能",
         "Further functions are described in the design document"},
        {"PCS控制状态显示标签2", kCaption, "全局PCS控制目标", "Global PCS target"},
        {"PCS控制状态显示标签1", kCaption, "本机PCS控制目标", "Local PCS target"},
    };
    // As for the PCS, the limit rows follow the EMS window's own entries.
    static const CaptionTable table = joined({kOwn, kPowerLimits});
    return table;
}

// The MPPT and charging module windows both end with kChargeCommand, which brings kFirmware,
// kEmsTimeout and the charge current test rows, so neither lists them itself.
const CaptionTable& mpptCaptions() {
    static const CaptionEntry kOwn[] = {
        {nullptr, kTitle, "MPPT设置窗口", "MPPT settings"},
        {"MPPT安装数量标题标签", kCaption, "MPPT安装数量", "MPPTs installed"},
        {"最大充电限制电流标题标签", kCaption, "最大充电限制电流", "Max charge current limit"},
        {"分组框1", kCaption, "MPPT指令控制测试", "MPPT command test"},
    };
    // Four own entries then the seven of kChargeCommand, eleven in all.
    static const CaptionTable table = joined({kOwn, kChargeCommand});
    return table;
}

// This window and the MPPT window both name a label 最大充电限制电流标题标签, with different captions, each in
// its own table.
const CaptionTable& chargerModuleCaptions() {
    static const CaptionEntry kOwn[] = {
        {nullptr, kTitle, "充电模块设置窗口", "Charging module settings"},
        {"模块安装数量标题标签", kCaption, "模块安装数量", "Modules installed"},
        {"最大充电限制电流标题标签", kCaption, "最大充电电流", "Max charge current"},
        {"模块支持最低电压标题标签", kCaption, "模块支持最低电压", "Module min voltage"},
        {"模块支持最高电压标题标签", kCaption, "模块支持最高电压", "Module max voltage"},
        {"调节充电限制电流标题标签1", kCaption, "电压调节由EMS或BMS下发命令",
         "The EMS or the BMS commands the voltage"},
        {"分组框1", kCaption, "模拟EMS指令控制测试", "Simulated EMS command test"},
    };
    // Seven own entries then the seven shared ones, fourteen in all.
    static const CaptionTable table = joined({kOwn, kChargeCommand});
    return table;
}

// Small enough for one initializer; kFirmware sits in it as an ordinary element.
const CaptionTable& parallelUnitCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "储能系统并机模块设定", "Parallel unit settings"},
        kFirmware,
        {"并机地址标题标签", kCaption, "并机地址", "Parallel address"},
    };
    return table;
}

// Returns the table that buildThermalModuleCaptions builds on the first call, kept for the rest of
// the run.
const CaptionTable& thermalModuleCaptions() {
    static const CaptionTable table = buildThermalModuleCaptions();
    return table;
}

// Two numbered entries for 选择夹1 name its pages, the residual current settings first; the 编辑框2 text
// holds two numbered notes split by \r\n in both languages.
const CaptionTable& insulationCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "绝缘监测模块调试", "Insulation monitor"},
        {"选择夹1", 1, "剩余电流型模块设置", "Residual current module"},
        {"选择夹1", 2, "绝缘电阻型模块设置", "Insulation resistance module"},
        {"严重漏电标题标签", kCaption, "严重漏电或故障", "Severe leakage or fault"},
        {"一般漏电标题标签", kCaption, "一般漏电", "Leakage"},
        {"传感器类型标题标签", kCaption, "传感器类型", "Sensor type"},
        {"测量值标题标签", kCaption, "测量值", "Measured value"},
        kFirmware,
        {"霍尔互感器规格标题标签", kCaption, "霍尔互感器规格", "Hall sensor rating"},
        {"漏电预警值标题标签", kCaption, "漏电预警值", "Leakage warning level"},
        {"漏电保护值标题标签", kCaption, "漏电保护值", "Leakage protection level"},
        {"编辑框2", kCaption,
         "1、设置剩余电流型的模块时，搭配的霍尔互感器必须选用正负12伏供电、正负5V信号输出的规格；"
         "\r\n2、霍尔互感器规格设置：霍尔互感器输出5V时，所对应的电流值，输入并点击保存。"
         "然后重新读取核对。",
         "1. A residual current module needs a Hall sensor supplied with ±12 V and giving a ±5 V "
         "signal.\r\n2. Hall sensor rating: enter the current at which the sensor gives 5 V, "
         "save it, then read it back to check."},
        {"霍尔互感器规格标题标签2", kCaption, "介入电阻", "Injection resistance"},
        {"霍尔互感器规格标题标签1", kCaption, "注入测试电压", "Injected test voltage"},
        {"漏电预警值标题标签1", kCaption, "绝缘预警值", "Insulation warning level"},
        {"漏电保护值标题标签1", kCaption, "绝缘保护值", "Insulation protection level"},
    };
    return table;
}

}  // namespace bms
