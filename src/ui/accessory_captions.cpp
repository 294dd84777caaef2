/*
 * Builds the Chinese and English caption tables of three accessory windows: switch control,
 * environment monitoring and location. Each public accessor keeps its table in a function-local
 * static, so the table is built on the first call only and the returned reference stays valid for
 * the rest of the program. The two larger tables come from builder functions that start from a
 * literal list and then append generated rows and shared captions. The small location table is a
 * plain literal.
 */
#include "ui/accessory_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// Page rows come first, then the eight switch labels from kRows, then the captions that several
// buttons share. Each entry pairs a control name and a target (the title, a caption or a numbered
// tab) with its Chinese and English text.
CaptionTable buildSwitchControlCaptions() {
    // One row per switch 0 to 7, holding the control name, the Chinese caption and the English
    // caption, in the order the loop below reads them.
    static constexpr const char* kRows[][3] = {
        {"开关0标记标签", "开关0", "SW0"}, {"开关1标记标签", "开关1", "SW1"},
        {"开关2标记标签", "开关2", "SW2"}, {"开关3标记标签", "开关3", "SW3"},
        {"开关4标记标签", "开关4", "SW4"}, {"开关5标记标签", "开关5", "SW5"},
        {"开关6标记标签", "开关6", "SW6"}, {"开关7标记标签", "开关7", "SW7"},
    };
    CaptionTable table = {
        {nullptr, kTitle, "开关量控制", "Switch control"},
        {"选择夹1", 1, "基本控制", "Basic control"},
        {"选择夹1", 2, "指定控制", "By number"},
        {"选择夹1", 3, "设置地址编号", "Address numbers"},
        {"开关起始编号标记标签2", kCaption, "开启时间范围：1至4294967秒",
         "On time: 1 to 4294967 seconds"},

        // Page "指定控制".
        {"输入指定编号标记标签", kCaption, "输入编号", "Switch number"},
        {"开关起始编号标记标签1", kCaption, "开启时间：1至4294967秒，编号范围0至255",
         "On time: 1 to 4294967 seconds, numbers 0 to 255"},

        // Page "设置地址编号".
        {"软件版本标题标签", kCaption, "软件版本", "Software version"},
        {"开关起始编号标记标签", kCaption, "地址起始编号", "First address number"},
        {"模拟量或PWM初始值标题标签", kCaption, "模拟量或PWM初始值", "Analog or PWM initial value"},
        {"开关起始编号标记标签3", kCaption, "读取和保存时，请按一次对应操作的模块的设置按钮",
         "To read or save, press the module's setting button once"},
    };
    // Appends eight kCaption entries, one per row. For example, the first row gives the label
    // 开关0标记标签 the texts 开关0 and SW0.
    for (const auto& row : kRows) table.push_back({row[0], kCaption, row[1], row[2]});
    // Each call passes one Chinese/English pair with the list of controls that show it. In the
    // four switch-button lists, the last name is the by-number page's control, so each list holds
    // nine names.
    addSharedCaption(table, "秒", "Seconds",
                     {"开关0时间单位标签", "开关1时间单位标签", "开关2时间单位标签",
                      "开关3时间单位标签", "开关4时间单位标签", "开关5时间单位标签",
                      "开关6时间单位标签", "开关7时间单位标签", "指定编号开关时间单位标签"});
    addSharedCaption(table, "按时间开", "ON of time",
                     {"开关0按时间开_按钮", "开关1按时间开_按钮", "开关2按时间开_按钮",
                      "开关3按时间开_按钮", "开关4按时间开_按钮", "开关5按时间开_按钮",
                      "开关6按时间开_按钮", "开关7按时间开_按钮", "指定编号开关按时间开_按钮"});
    addSharedCaption(table, "开", "ON",
                     {"开关0持续开_按钮", "开关1持续开_按钮", "开关2持续开_按钮",
                      "开关3持续开_按钮", "开关4持续开_按钮", "开关5持续开_按钮",
                      "开关6持续开_按钮", "开关7持续开_按钮", "指定编号开关持续开_按钮"});
    addSharedCaption(
        table, "关", "OFF",
        {"开关0关闭_按钮", "开关1关闭_按钮", "开关2关闭_按钮", "开关3关闭_按钮", "开关4关闭_按钮",
         "开关5关闭_按钮", "开关6关闭_按钮", "开关7关闭_按钮", "指定编号开关关闭_按钮"});
    addSharedCaption(table, "读取", "Read",
                     {"读取软件版本按钮", "读取开关编号按钮", "读模拟量或PWM初始值按钮"});
    addSharedCaption(table, "保存", "Save", {"保存开关编号按钮", "保存模拟量或PWM初始值按钮"});
    return table;
}

CaptionTable buildEnvironmentCaptions() {
    CaptionTable table = {
        {"温湿度传感器编号标签", kCaption, "传感器", "Sensor"},
        {"温湿度传感器温度值标签", kCaption, "温度值", "Temperature"},
        {"温湿度传感器相对湿度标签", kCaption, "相对湿度", "Humidity"},
        {"温湿度传感器更新计时标签", kCaption, "最近更新到现在", "Last update to now"},
        {nullptr, kTitle, "BMS系统环境湿度监测数据", "BMS Environmental humidity monitoring data"},
        {"选择夹1", 1, "数据监控", "Readings"},
        {"选择夹1", 2, "传感器地址设置", "Sensor numbers"},
        {"标签1", kCaption, "输入指定的编号（0~255）", "Enter a sensor number (0~255)"},
        {"固件版本标记标签", kCaption, "固件版本", "Firmware version"},
        {"传感器起始编号标记标签", kCaption, "传感器起始编号", "First sensor number"},
        {"标签2", kCaption, "编号设置范围：0~255", "Numbers: 0~255"},
    };
    addSharedCaption(table, "秒", "Seconds",
                     {"温湿度传感器计时秒单位标签1", "温湿度传感器计时秒单位标签2",
                      "温湿度传感器计时秒单位标签3", "温湿度传感器计时秒单位标签4",
                      "温湿度传感器计时秒单位标签5", "温湿度传感器计时秒单位标签6",
                      "温湿度传感器计时秒单位标签7", "温湿度传感器计时秒单位标签8",
                      "温湿度传感器计时秒单位标签9"});
    addSharedCaption(table, "读取", "Read", {"读取固件版本按钮", "读取传感器编号按钮"});
    addSharedCaption(table, "保存", "Save", {"保存传感器编号按钮"});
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
        {"读取5秒GPS信息按钮", kCaption, "读取5秒", "Read 5 seconds"},
        {"停止读取GPS信息按钮", kCaption, "停止读取", "Stop reading"},
    };
    return table;
}

}  // namespace bms
