// Chinese and English captions of the NRF24L01 radio, WiFi and data logger windows.

#include "ui/nrf24_wifi_logger_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// Builds the radio window's table for nrf24Captions: the entries that name a single control come
// first, then the pairs that several controls share, appended by addSharedCaption in the order of
// these calls.
CaptionTable buildNrf24Captions() {
    CaptionTable table = {
        {nullptr, kTitle, "设置24L01无线通信", "NRF24L01 radio settings"},
        {"分组框1", kCaption, "无线主机设置", "Radio master"},
        {"提示标签", kCaption, "请阅读多主机注意事项", "Read the notes on several masters"},
        {"复制主机编号按钮", kCaption, "复制系统主机编号", "Copy the BMC number"},
        {"标签5", kCaption, "CANID转发范围", "CAN IDs forwarded"},
        {"开始CANID标题标签", kCaption, "开始CANID", "First CAN ID"},
        {"结束CANID标题标签", kCaption, "结束CANID", "Last CAN ID"},
        {"分组框2", kCaption, "无线从机设置", "Radio slave"},
        {"从机_复制无线主机编号按钮", kCaption, "复制无线主机编号", "Copy the master's number"},
        {"从机_用户号标记标签1", kCaption, "用户号范围：000 000 000 至 999 999 999",
         "User number: 000 000 000 to 999 999 999"},
        {"从机_用户号标记标签2", kCaption, "组号范围：0 至 255", "Group number: 0 to 255"},
        {"从机_用户号标记标签3", kCaption, "频点范围：0 至 125", "Channel: 0 to 125"},
    };
    // Master and slave rows each have their own firmware, user number, group and channel labels,
    // and each call gives one Chinese and English pair to every control name in its list, so both
    // sides read the same.
    addSharedCaption(table, "固件版本", "Firmware version",
                     {"固件版本标题标签", "从机固件版本标题标签"});
    addSharedCaption(table, "用户号", "User number", {"用户号标记标签", "从机_用户号标记标签"});
    addSharedCaption(table, "组号", "Group number", {"组号标记标签", "从机_组号标记标签"});
    addSharedCaption(table, "频点", "Channel", {"频点标记标签", "从机_频点标记标签"});
    // The ten Read buttons here and the eight Save buttons below, of master and slave rows alike,
    // take a single caption pair each.
    addSharedCaption(table, "读取", "Read",
                     {"读取固件版本值按钮", "读取用户号按钮", "读取组号按钮", "读取频点按钮",
                      "读取开始CANID按钮", "读取结束CANID按钮", "读取从机固件版本值按钮",
                      "从机_读取用户号按钮", "从机_读取组号按钮", "从机_读取频点按钮"});
    addSharedCaption(
        table, "保存", "Save",
        {"保存用户号按钮", "保存组号按钮", "保存频点按钮", "保存开始CANID按钮", "保存结束CANID按钮",
         "从机_保存用户号按钮", "从机_保存组号按钮", "从机_保存频点按钮"});
    return table;
}

}  // namespace

// The table is built on the first call only, as a function-local static, and the returned
// reference stays valid for the rest of the run.
const CaptionTable& nrf24Captions() {
    static const CaptionTable table = buildNrf24Captions();
    return table;
}

// Built once like the radio table, but written as one initializer because no caption pair here is
// shared between controls.
const CaptionTable& wifiCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "WIFI设置窗口", "WiFi settings"},
        {"固件版本标题标签1", kCaption,
         "本页设置仅针对WIFI-R7730（AT），其它型号WIFI模块不在本页设置",
         "For the WIFI-R7730 (AT) only; other WiFi modules are not set here"},
        {"固件版本标题标签", kCaption, "固件版本", "Firmware version"},
        {"PCS安装数量标题标签", kCaption, "WiFi名称", "WiFi name"},
        {"PCS安装数量标题标签1", kCaption, "WiFi密码", "WiFi password"},
        {"PCS安装数量标题标签2", kCaption, "服务器地址", "Server address"},
        {"PCS安装数量标题标签3", kCaption, "服务器端口", "Server port"},
        {"联网测试", kCaption, "测试联网并开机自动连接",
         "Test the connection and connect at power-on"},
    };
    return table;
}

// The hour, minute and second labels and the year, month and day labels each carry one unit word;
// the weekday label is keyed by the name 标签1000000 as it stands.
const CaptionTable& dataLoggerCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "数据记录器设置", "Data logger settings"},
        {"分组框", kCaption, "内部时钟校准", "Internal clock"},
        {"标签1", kCaption, "时间", "Time"},
        {"标签9", kCaption, "时", "Hour"},
        {"标签10", kCaption, "分", "Minute"},
        {"标签11", kCaption, "秒", "Second"},
        {"标签5", kCaption, "日期", "Date"},
        {"标签12", kCaption, "年", "Year"},
        {"标签13", kCaption, "月", "Month"},
        {"标签14", kCaption, "日", "Day"},
        {"标签1000000", kCaption, "星期", "Weekday"},
    };
    return table;
}

}  // namespace bms
