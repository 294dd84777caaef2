// Chinese and English captions of the controls whose text follows the display language.

#include "ui/main_captions.h"

namespace bms {
namespace {

constexpr int kTitle = CaptionEntry::kTitle;
constexpr int kCaption = CaptionEntry::kCaption;

CaptionTable buildMainWindowCaptions() {
    CaptionTable table = {
        // Connection settings.
        {"串口号标签", kCaption, "串口号", "Port ID"},
        {"BMC编号标签", kCaption, "BMC编号", "BMC No."},
        {"串口通信单选框", kCaption, "串口/485/CAN", "COM/485/CAN"},
        {"网络通信单选框", kCaption, "网络/IP", "Network/IP"},
        {"连接设置单选框", kCaption, "连接设置", "Setup connection"},
        {"网络地址标签", kCaption, "网络地址", "Network address"},
        {"服务器端口标签", kCaption, "端口", "Port"},
        {"远程密码标签", kCaption, "密码", "Password"},

        // Tab page names.
        {"运行信息选择夹", 1, "运行信息", "Run Info"},
        {"运行信息选择夹", 2, "附加信息", "Append Info"},
        {"运行信息选择夹", 3, "控制", "Control"},
        {"运行信息选择夹", 4, "访问密码", "Access password"},
        {"总选择夹", 1, "运行监视", "Run Monitoring"},
        {"总选择夹", 2, "数据查询", "Data Query"},
        {"总选择夹", 3, "参数标定", "Parameter Calibration"},
        {"总选择夹", 4, "关于本软件", "About this software"},
        {"数据查询分页选择夹", 1, "数据记录", "Data record"},
        {"参数标定选择夹", 1, "允许设定", "Allow set"},
        {"参数标定选择夹", 2, "单体电压", "Cell Voltage"},
        {"参数标定选择夹", 3, "温度", "Temperature"},
        {"参数标定选择夹", 4, "BIC", "BIC"},
        {"BIC分项设置选择夹", 1, "所有BIC", "All BIC"},
        {"BIC分项设置选择夹", 2, "每个BIC", "Each BIC"},
        {"BIC传感器通道设置方法选择夹", 1, "方法1", "Method 1"},
        {"BIC传感器通道设置方法选择夹", 2, "方法2", "Method 2"},
        {"参数标定选择夹", 5, "功率表", "Power meter"},
        {"参数标定选择夹", 6, "整组设置", "Pack set"},
        {"参数标定选择夹", 7, "特性", "Characteristic"},
        {"参数标定选择夹", 8, "信号", "Signal"},
        {"参数标定选择夹", 9, "GB/T直流充电", "GB/T DC Charge"},

        // Page "Other": the window-opening buttons that follow the language.
        {"打开环境温湿度窗口按钮", kCaption, "环境温湿度", "Temp and Hum"},
        {"打开定位信息窗口按钮", kCaption, "定位信息", "GPS position info"},
        {"打开开关量控制窗口按钮", kCaption, "开关量控制", "Switch control"},

        // Page "访问密码".
        {"新密码标签", kCaption, "输入新密码", "New password"},
        {"重复输入密码标签", kCaption, "重复输入", "Repeat input"},
        {"恢复默认密码提示标签", kCaption,
         "BMS访问密码，仅支持阿拉伯数字、26个区分大小写的英文字母、不支持符号、空格等。"
         "如果忘记了BMS访问密码，请参照说明书，进行恢复默认密码的操作。"
         "注意这里是BMS访问密码，并不是WIFI热点的密码。",
         "The BMS access password supports only numbers (0-9) and case-sensitive letters (A-Z, "
         "a-z). Special characters and spaces are not allowed. If forgotten, restore the default "
         "password as described in the manual. Note: This is the BMS access password, not the "
         "Wi-Fi hotspot password."},

        // Page "参数标定".
        {"设置提示信息标签", kCaption, "保存设定后，请务必多次重新读取各个参数，仔细核对是否正确！",
         "After saving the settings, be sure to re read each parameter several times and "
         "carefully check whether it is correct!"},
        {"方式1分组框", kCaption, "方式1", "Method 1"},
        {"打开制冷和加热控制模块设定窗口按钮", kCaption, "制冷和加热控制模块设定",
         "Cooling and Heating control module Settings"},
        {"选装模块设置分组框", kCaption, "选装模块", "Optional module"},
    };
    addSharedCaption(table, "保存", "Save", {"修改密码按钮"});
    addSharedCaption(table, "清零", "Zero", {"清零发送计数按钮", "清零接收计数按钮"});
    return table;
}

}  // namespace

const CaptionTable& mainWindowCaptions() {
    static const CaptionTable table = buildMainWindowCaptions();
    return table;
}

const CaptionTable* secondaryWindowCaptions(WindowId id) {
    static const CaptionTable switchControl = {{nullptr, kTitle, "开关量控制", "Switch control"}};
    static const CaptionTable thermalModule = {
        {nullptr, kTitle, "制冷和加热控制模块设定", "Cooling and Heating control module Settings"}};
    static const CaptionTable environment = {
        {nullptr, kTitle, "BMS系统环境湿度监测数据", "BMS Environmental humidity monitoring data"}};
    static const CaptionTable frameMonitor = {};
    static const CaptionTable location = {{nullptr, kTitle, "定位信息", "GPS position info"}};
    static const CaptionTable nrf24 = {};
    switch (id) {
        case WindowId::SwitchControl:
            return &switchControl;
        case WindowId::ThermalModule:
            return &thermalModule;
        case WindowId::Environment:
            return &environment;
        case WindowId::FrameMonitor:
            return &frameMonitor;
        case WindowId::Location:
            return &location;
        case WindowId::Nrf24:
            return &nrf24;
        default:
            return nullptr;
    }
}

}  // namespace bms
