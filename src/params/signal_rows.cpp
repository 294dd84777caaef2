// Page "信号": seven on/off settings in one selector block, each edited with a two-item combo
// box whose selected index is sent.

#include "params/parameter_row.h"

namespace bms {
namespace {

// All seven switches share this one block; each row is told apart only by its two-digit selector.
constexpr ParameterBlock kSwitches{"09A00160", "09A10161", "09A00162", "09A10163", true};

// The combo's index is the value sent, so the item order matters: index 0 is "NO" and index 1 is
// "YES". The same holds for the wake-up pair.
constexpr const char* kNoYes[] = {"NO", "YES"};
constexpr const char* kWakeup[] = {"Turn ON/OFF", "Only Turn ON"};

struct SignalRowNames {
    const char* group;
    const char* tag;
    const char* captionLabel;
    const char* caption;
    const char* value;
    const char* read;
    const char* combo;
    const char* save;
};

// Every switch is coded as the combo index, must have an item selected and is limited to 0..1,
// which matches the two items of either list.
constexpr ParameterRow switchRow(const char* selector, std::span<const char* const> items,
                                 const SignalRowNames& n) {
    return {&kSwitches,
            selector,
            n.value,
            n.combo,
            n.read,
            n.save,
            ValueCoding::ComboIndex,
            InputCheck::ItemSelected,
            {0, 1},
            0,
            {n.group, n.tag, n.captionLabel, n.caption, nullptr},
            items};
}

// Rows P2 and P3 share this group box, and rows P5 to P7 share the one below it.
constexpr const char* kWakeupGroup = "如果不使用单信号控制充放电程序分组框";
constexpr const char* kOptions = "选装模块设置分组框";

// The rows run in tag order P1 to P7, not in selector order: P1 uses selector 06, P2 uses 00 and
// P4 uses 05.
constexpr ParameterRow kSignalRows[] = {
    switchRow("06", kNoYes,
              {"充放电唤醒设置分组框", "P1", "单信号控制充放电标题标签", "单信号控制充电和放电程序",
               "是否单信号充放电参数显示标签", "读取单信号充放电设置按钮",
               "单信号充放电设置选择组合框", "保存单信号充放电设置按钮"}),
    switchRow("00", kNoYes,
              {kWakeupGroup, "P2", "自动开启放电标记标签", "自动开启放电", "自动开启放电显示标签",
               "读自动开启放电按钮", "自动开放电选择组合框", "保存自动开启放电按钮"}),
    switchRow("01", kWakeup,
              {kWakeupGroup, "P3", "放电唤醒信号标记标签", "放电唤醒信号", "放电唤醒信号显示标签",
               "读放电唤醒信号按钮", "放电唤醒信号选择组合框", "保存放电唤醒信号按钮"}),
    switchRow(
        "05", kNoYes,
        {"蜂鸣器分组框", "P4", "是否打开蜂鸣器标记标签", "是否打开蜂鸣器", "是否打开蜂鸣器显示标签",
         "读是否打开蜂鸣器按钮", "是否打开蜂鸣器选择组合框", "保存是否打开蜂鸣器按钮"}),
    switchRow("02", kNoYes,
              {kOptions, "P5", "是否安装预充电模块标题标签", "是否安装预充电控制模块",
               "是否安装PCC显示标签", "读是否安装PCC按钮", "是否安装PCC选择组合框",
               "保存是否安装PCC按钮"}),
    switchRow("03", kNoYes,
              {kOptions, "P6", "是否安装漏电检测模块标题标签", "是否安装漏电检测模块",
               "是否安装漏电检测模块显示标签", "读是否安装漏电检测模块按钮",
               "是否安装漏电检测模块选择组合框", "保存是否安装漏电检测模块按钮"}),
    switchRow("04", kNoYes,
              {kOptions, "P7", "是否安装接触器烧结检测模块标题标签", "是否安装接触器烧结检测模块",
               "是否安装烧结检测模块显示标签", "读是否安装烧结检测模块按钮",
               "是否安装烧结检测模块选择组合框", "保存是否安装烧结检测模块按钮"}),
};

}  // namespace

// The span views a static constexpr array, so it stays valid for the whole run.
std::span<const ParameterRow> signalRows() {
    return kSignalRows;
}

}  // namespace bms
