#include "ui/accessory_captions.h"

namespace bms {
namespace {

constexpr int kTitle = CaptionEntry::kTitle;
constexpr int kCaption = CaptionEntry::kCaption;

// Page "基本控制" only: the other pages and the page names stay Chinese.
CaptionTable buildSwitchControlCaptions() {
    static constexpr const char* kRows[][3] = {
        {"开关0标记标签", "开关0", "SW0"}, {"开关1标记标签", "开关1", "SW1"},
        {"开关2标记标签", "开关2", "SW2"}, {"开关3标记标签", "开关3", "SW3"},
        {"开关4标记标签", "开关4", "SW4"}, {"开关5标记标签", "开关5", "SW5"},
        {"开关6标记标签", "开关6", "SW6"}, {"开关7标记标签", "开关7", "SW7"},
    };
    CaptionTable table = {{nullptr, kTitle, "开关量控制", "Switch control"}};
    for (const auto& row : kRows) table.push_back({row[0], kCaption, row[1], row[2]});
    addSharedCaption(
        table, "秒", "Seconds",
        {"开关0时间单位标签", "开关1时间单位标签", "开关2时间单位标签", "开关3时间单位标签",
         "开关4时间单位标签", "开关5时间单位标签", "开关6时间单位标签", "开关7时间单位标签"});
    addSharedCaption(
        table, "按时间开", "ON of time",
        {"开关0按时间开_按钮", "开关1按时间开_按钮", "开关2按时间开_按钮", "开关3按时间开_按钮",
         "开关4按时间开_按钮", "开关5按时间开_按钮", "开关6按时间开_按钮", "开关7按时间开_按钮"});
    addSharedCaption(
        table, "开", "ON",
        {"开关0持续开_按钮", "开关1持续开_按钮", "开关2持续开_按钮", "开关3持续开_按钮",
         "开关4持续开_按钮", "开关5持续开_按钮", "开关6持续开_按钮", "开关7持续开_按钮"});
    addSharedCaption(table, "关", "OFF",
                     {"开关0关闭_按钮", "开关1关闭_按钮", "开关2关闭_按钮", "开关3关闭_按钮",
                      "开关4关闭_按钮", "开关5关闭_按钮", "开关6关闭_按钮", "开关7关闭_按钮"});
    return table;
}

CaptionTable buildEnvironmentCaptions() {
    CaptionTable table = {
        {"温湿度传感器编号标签", kCaption, "传感器", "Sensor"},
        {"温湿度传感器温度值标签", kCaption, "温度值", "Temperature"},
        {"温湿度传感器相对湿度标签", kCaption, "相对湿度", "Humidity"},
        {"温湿度传感器更新计时标签", kCaption, "最近更新到现在", "Last update to now"},
        {nullptr, kTitle, "BMS系统环境湿度监测数据", "BMS Environmental humidity monitoring data"},
    };
    addSharedCaption(table, "秒", "Seconds",
                     {"温湿度传感器计时秒单位标签1", "温湿度传感器计时秒单位标签2",
                      "温湿度传感器计时秒单位标签3", "温湿度传感器计时秒单位标签4",
                      "温湿度传感器计时秒单位标签5", "温湿度传感器计时秒单位标签6",
                      "温湿度传感器计时秒单位标签7", "温湿度传感器计时秒单位标签8"});
    return table;
}

}  // namespace

const CaptionTable& switchControlCaptions() {
    static const CaptionTable table = buildSwitchControlCaptions();
    return table;
}

const CaptionTable& environmentCaptions() {
    static const CaptionTable table = buildEnvironmentCaptions();
    return table;
}

const CaptionTable& locationCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "定位信息", "GPS position info"},
        {"持续读取GPS信息按钮", kCaption, "持续读取", "Continuous reading"},
        {"读取5秒GPS信息按钮", kCaption, "读取5秒", "Read 5 second"},
        {"停止读取GPS信息按钮", kCaption, "停止读取", "Stop reading"},
    };
    return table;
}

}  // namespace bms
