// Chinese and English captions of the frame monitor: the CAN send group of page "Debug
// message" and page "寄存器读写", which composes register requests and decodes their answers.

#include "ui/frame_monitor_captions.h"

namespace bms {
namespace {

using namespace caption_target;
// Short names for the two CaptionEntry targets that the pause button and the tooltips below use.
constexpr int kUntilValue = CaptionEntry::kUntilValue;
constexpr int kToolTip = CaptionEntry::kToolTip;

// Page-level entries come first, then the register-group combo items generated from kGroups, then
// the hex and decimal captions shared by the radio buttons. Controls with a tooltip have a second
// entry under the same name.
CaptionTable buildFrameMonitorCaptions() {
    CaptionTable table = {
        {"CAN数据调试分组框", kCaption, "CAN数据发送", "CAN data send"},
        {"前4字节标题标签", kCaption, "前4字节", "byte 1~4"},
        {"后4字节标题标签", kCaption, "后4字节", "byte 5~8"},
        {"CAN调试数据发送按钮", kCaption, "发送", "Send"},
        {nullptr, kTitle, "调试信息", "Debug message"},
        {"选择夹1", 1, "调试信息", "Debug message"},
        {"选择夹1", 2, "寄存器读写", "Register read/write"},
        {"窗口最高按钮", kCaption, "窗口最高", "Full height"},

        // The button bar; the pause button's caption is its state.
        {"通信协议暂停显示按钮", kUntilValue, "暂停显示", "Pause display"},
        {"通信协议暂停显示按钮", kUntilValue, "继续显示", "Continue display"},
        {"通信协议暂停显示按钮", kToolTip, "暂停时两个显示区都不再变化，收发行数照常计数",
         "While paused both boxes stand still; the lines are still counted"},
        {"清除接收显示区按钮", kCaption, "清除>", "Clear>"},
        {"清除接收显示区按钮", kToolTip, "清除接收显示区（RX）", "Clears the received lines (RX)"},
        {"清除接收和发送显示区按钮", kCaption, "< 清除 >", "< Clear >"},
        {"清除接收和发送显示区按钮", kToolTip, "清除接收（RX）和发送（TX）两个显示区",
         "Clears both the received (RX) and the sent (TX) lines"},
        {"清除发送显示区按钮", kCaption, "清除>", "Clear>"},
        {"清除发送显示区按钮", kToolTip, "清除发送显示区（TX）", "Clears the sent lines (TX)"},

        // The filter of page "Debug message".
        {"frameFilterLabel", kCaption, "按CAN ID筛选", "Filter by CAN ID"},
        {"frameFilterHintLabel", kCaption, "（ID或其一部分；本工具的消息始终显示）",
         "(an identifier or part of one; the tool's messages always show)"},

        // Page "寄存器读写".
        {"寄存器发送分组框", kCaption, "发送", "Send"},
        {"读写选择标题标签", kCaption, "读写", "Read/write"},
        {"读写选择组合框", 1, "Read读取", "Read"},
        {"读写选择组合框", 2, "Write写入", "Write"},
        {"读写长度标题标签", kCaption, "长度", "Length"},
        {"读写长度组合框", 1, "1字节", "1 byte"},
        {"读写长度组合框", 2, "2字节", "2 bytes"},
        {"读写长度组合框", 3, "3字节", "3 bytes"},
        {"读写长度组合框", 4, "4字节", "4 bytes"},
        {"寄存器组号标题标签", kCaption, "寄存器组号", "Register group"},
        {"起始地址标题标签", kCaption, "起始地址", "Start address"},
        {"写入数据值标题标签", kCaption, "写入数据值", "Value to write"},
        {"有符号整数写入值单选框", kCaption, "有符号整数", "Signed integer"},
        {"无符号整数写入值单选框", kCaption, "无符号整数", "Unsigned integer"},
        {"浮点型写入值单选框", kCaption, "浮点型", "Float"},
        {"报文组合并发送_按钮", kCaption, "发送", "Send"},
        {"寄存器接收分组框", kCaption, "接收", "Receive"},
    };
    // The eight register groups, in combo order.
    static constexpr const char* kGroups[][2] = {
        {"0号", "Group 0"}, {"1号", "Group 1"}, {"2号", "Group 2"}, {"3号", "Group 3"},
        {"4号", "Group 4"}, {"5号", "Group 5"}, {"6号", "Group 6"}, {"7号", "Group 7"}};
    // Combo items are numbered from 1, so group 0 becomes item 1 and group 7 becomes item 8.
    int item = 1;
    for (const auto& group : kGroups)
        table.push_back({"寄存器组号组合框", item++, group[0], group[1]});
    // The two hex radio buttons share one caption. The decimal caption is given only to the
    // start-address button, since the write value's other choices are the signed, unsigned and
    // float buttons.
    addSharedCaption(table, "16进制", "Hex", {"十六进制起始地址单选框", "十六进制写入值单选框"});
    addSharedCaption(table, "10进制", "Decimal", {"十进制起始地址单选框"});
    return table;
}

}  // namespace

// Built on the first call; later calls return the same table.
const CaptionTable& frameMonitorCaptions() {
    static const CaptionTable table = buildFrameMonitorCaptions();
    return table;
}

}  // namespace bms
