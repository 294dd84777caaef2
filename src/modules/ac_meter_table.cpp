/*
 * Holds the AC meter module's constant tables, which the register engine and the window reach
 * through the span accessors at the end. Register rows are built by constexpr helpers. reading
 * makes block 3 values on the Readings channel, setting makes block 2 settings, saved adds an
 * editor and a save button, and reportRegister makes the raw report registers. Inline lambdas
 * adjust the rows the helpers do not cover. The reading groups, report slots and status labels
 * describe the window's widgets and are matched to register rows through the label names.
 */
#include "modules/ac_meter_table.h"

namespace bms::ac_meter {
namespace {

// The entries are indexed by Channel, Settings first and Readings second. The Readings entry adds
// "33", the operation byte of its answers.
constexpr RegisterChannel kAcMeterChannels[] = {
    {"09A2102F", "09A2103F"},
    {"09A21020", "09A21030", false, "33"},
};

// show::names uses this list to display a read value, and the combo box uses it for its items, so
// both share one order.
constexpr const char* kBaudRates[] = {"600", "1200", "2400", "4800", "9600", "19200"};

// Energy rows are 32-bit words and every other reading is a single float. Acknowledgements are
// ignored, and rows flash FormA unless told otherwise.
constexpr RegisterRow reading(const char* label, std::uint32_t address, DisplayFormat format,
                              Flash flash = Flash::FormA, int tag = NoTag) {
    return {.valueLabel = label,
            .channel = Readings,
            .block = 3,
            .address = address,
            .kind = tag == Energy ? ValueKind::Word32 : ValueKind::Single,
            .format = format,
            .ack = AckReply::Ignore,
            .flash = flash,
            .tag = tag};
}

// Block 2 rows on the Settings channel, with a title and a read button. Acknowledgement and flash
// keep the struct's defaults.
constexpr RegisterRow setting(const char* title, const char* caption, const char* label,
                              const char* readButton, std::uint32_t address, ValueKind kind,
                              DisplayFormat format) {
    return {.valueLabel = label,
            .readButton = readButton,
            .channel = Settings,
            .block = 2,
            .address = address,
            .kind = kind,
            .format = format,
            .title = title,
            .titleCaption = caption};
}

// Works on a copy of `row`, so it can wrap a setting(...) call inside a constant expression.
constexpr RegisterRow saved(RegisterRow row, const char* editor, const char* editorText,
                            const char* saveButton, InputRule rule) {
    row.editor = editor;
    row.editorText = editorText;
    row.saveButton = saveButton;
    row.rule = rule;
    return row;
}

// Slots of the report list beyond the first register: no title and no read button, shown as a raw
// word.
constexpr RegisterRow reportRegister(const char* label, std::uint32_t address) {
    return {.valueLabel = label,
            .channel = Settings,
            .block = 2,
            .address = address,
            .kind = ValueKind::ByteCodes,
            .format = show::rawWord(),
            .ack = AckReply::Ignore};
}

// Reading addresses step by 4 from 0x00 to 0x38. The three energy rows sit at 0x30, 0x34 and 0x38,
// which the window finds as kFirstEnergyAddress + 4 * i. The unlabelled 0x2C row is handled only
// through its Multiplier tag.
constexpr RegisterRow kAcMeterRegisters[] = {
    reading("表号0_总有功功率值标签", 0x00, show::scaled("W")),
    reading("表号0_A相有功功率值标签", 0x04, show::scaled("W")),
    reading("表号0_B相有功功率值标签", 0x08, show::scaled("W")),
    reading("表号0_C相有功功率值标签", 0x0C, show::scaled("W")),
    reading("表号0_A相电压值标签", 0x10, show::scaled("V")),
    reading("表号0_B相电压值标签", 0x14, show::scaled("V")),
    reading("表号0_C相电压值标签", 0x18, show::scaled("V")),
    reading("表号0_A相电流值标签", 0x1C, show::scaled("A")),
    reading("表号0_B相电流值标签", 0x20, show::scaled("A")),
    reading("表号0_C相电流值标签", 0x24, show::scaled("A")),
    reading("表号0_频率值标签", 0x28, show::fixed(2, 1, "Hz")),
    reading(nullptr, 0x2C, show::hidden(), Flash::None, Multiplier),
    reading("表号0_正向有功总电能数值标签", 0x30, show::hidden(), Flash::None, Energy),
    reading("表号0_反向有功总电能数值标签", 0x34, show::hidden(), Flash::None, Energy),
    reading("表号0_组合有功总电能数值标签", 0x38, show::hidden(), Flash::None, Energy),

    {.valueLabel = "固件版本值显示标签",
     .readButton = "读取固件版本按钮",
     .channel = Settings,
     .block = 1,
     .address = 0,
     .kind = ValueKind::Word32,
     .format = show::decimal(),
     .ack = AckReply::AsValue,
     .title = "固件版本标题标签",
     .titleCaption = "固件版本"},
    saved(setting("模块ID标题标签", "模块ID", "模块ID数值显示标签", "读取模块ID按钮", 0,
                  ValueKind::Byte, show::decimal()),
          "模块ID设置编辑框", "0", "保存模块IDD按钮", rule::integer(0, 14)),
    [] {
        // The communication period accepts 100 to 10000 and also gets a unit label showing "mS".
        RegisterRow row =
            saved(setting("通信周期标题标签", "通信周期", "通信周期数值显示标签",
                          "读取通信周期按钮", 4, ValueKind::Word16, show::decimal()),
                  "通信周期设置编辑框", "600", "保存通信周期按钮", rule::integer(100, 10000));
        row.unit = "标签3";
        row.unitCaption = "mS";
        return row;
    }(),
    saved(setting("电压互感器倍率标题标签", "电压互感器倍率", "电压互感器倍率数值显示标签",
                  "读取电压互感器倍率按钮", 6, ValueKind::Single, show::floatText()),
          "电压互感器倍率设置编辑框", "1", "保存电压互感器倍率按钮", rule::above(0)),
    saved(setting("电流互感器倍率标题标签", "电流互感器倍率", "电流互感器倍率数值显示标签",
                  "读取电流互感器倍率按钮", 10, ValueKind::Single, show::floatText()),
          "电流互感器倍率设置编辑框", "1", "保存电流互感器倍率按钮", rule::above(0)),
    [] {
        // The baud rate is picked from a combo box, so its editor text is empty and the rule
        // allows selections up to 5.
        RegisterRow row = saved(
            setting("通信波特率标题标签", "通信波特率", "通信波特率显示标签", "读通信波特率按钮",
                    20, ValueKind::Byte, show::names(kBaudRates, "未设定")),
            "通信波特率选择组合框", "", "保存通信波特率按钮", rule::selection(5));
        // Fills the combo box with the same names the value display uses.
        row.items = kBaudRates;
        return row;
    }(),
    // Saved by the window: with the report switched off the item is FF.
    [] {
        // This row has an editor and a rule but no save button. The window's own button saves it
        // and writes FF when priority reporting is off. A read value of 0xFF is shown as "None".
        RegisterRow row =
            setting("电流互感器倍率标题标签1", "优先报告信息项", "优先报告信息项数值显示标签",
                    "读优先报告信息项按钮", 21, ValueKind::Byte, show::decimalOr(0xFF, "None"));
        row.editor = "优先报告信息项设置编辑框";
        row.editorText = "0";
        row.rule = rule::integer(0, 19);
        return row;
    }(),
    {.valueLabel = "读写_主动上报信息状态_反馈显示标签",
     .channel = Settings,
     .block = 2,
     .address = kReportListAddress,
     .kind = ValueKind::ByteCodes,
     .format = show::text("Done"),
     .tag = ReportList},
    reportRegister("状态_反馈显示标签1", 26),
    reportRegister("状态_反馈显示标签2", 30),
    reportRegister("状态_反馈显示标签3", 34),
    reportRegister("状态_反馈显示标签4", 38),
};

// Each group holds a button, an item code, up to four items, the number of items shown and the
// number set to "Wait". The current group shows four items but waits on three. Only the energy
// groups name a kWh unit label.
constexpr ReadingGroup kReadingGroups[] = {
    {"读_表号0_有功功率按钮",
     "00",
     {{{"表号0_A相有功功率标签", "A相有功功率", "表号0_A相有功功率值标签"},
       {"表号0_B相有功功率标签", "B相有功功率", "表号0_B相有功功率值标签"},
       {"表号0_C相有功功率标签", "C相有功功率", "表号0_C相有功功率值标签"},
       {"表号0_总有功功率标签", "总有功功率", "表号0_总有功功率值标签"}}},
     4,
     4,
     nullptr},
    {"读_表号0_相电压按钮",
     "01",
     {{{"表号0_A相电压标签", "A相电压", "表号0_A相电压值标签"},
       {"表号0_B相电压标签", "B相电压", "表号0_B相电压值标签"},
       {"表号0_C相电压标签", "C相电压", "表号0_C相电压值标签"}}},
     3,
     3,
     nullptr},
    {"读_表号0_相电流按钮",
     "02",
     {{{"表号0_A相电流标签", "A相电流", "表号0_A相电流值标签"},
       {"表号0_B相电流标签", "B相电流", "表号0_B相电流值标签"},
       {"表号0_C相电流标签", "C相电流", "表号0_C相电流值标签"},
       {"表号0_A相电压标签2", "零线电流", "表号0_A相电流值标签1"}}},
     4,
     3,
     nullptr},
    {"读_表号0_频率按钮", "03", {{{"表号0_频率标签", "频率", "表号0_频率值标签"}}}, 1, 1, nullptr},
    {"读_表号0_正向有功总电能按钮",
     "14",
     {{{"标签1", "正向有功总电能", "表号0_正向有功总电能数值标签"}}},
     1,
     1,
     "标签10"},
    {"读_表号0_反向有功总电能按钮",
     "15",
     {{{"标签12", "反向有功总电能", "表号0_反向有功总电能数值标签"}}},
     1,
     1,
     "标签13"},
    {"读_表号0_组合有功总电能按钮",
     "16",
     {{{"标签11", "组合有功总电能", "表号0_组合有功总电能数值标签"}}},
     1,
     1,
     "标签14"},
};

// Slot codes "00" to "03" match the first four reading group codes, and each read-back box is
// captioned with the slot's position.
constexpr ReportSlot kReportSlots[] = {
    {"有功功率_主动上报_选择框", "有功功率", "有功功率_主动上报_读回状态_选择框", "0", "00"},
    {"电压_主动上报_选择框", "电压", "电压_主动上报_读回状态_选择框", "1", "01"},
    {"电流_主动上报_选择框", "电流", "电流_主动上报_读回状态_选择框", "2", "02"},
    {"频率_主动上报_选择框", "频率", "频率_主动上报_读回状态_选择框", "3", "03"},
};

// One label per further register of the report list, the same labels reportRegister rows use at
// 26, 30, 34 and 38, that is 22 + 4 * i for i from 1 to 4.
constexpr const char* kReportStatusLabels[] = {"状态_反馈显示标签1", "状态_反馈显示标签2",
                                               "状态_反馈显示标签3", "状态_反馈显示标签4"};

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const RegisterChannel> channels() {
    return kAcMeterChannels;
}
std::span<const RegisterRow> registers() {
    return kAcMeterRegisters;
}
std::span<const ReadingGroup> readingGroups() {
    return kReadingGroups;
}
std::span<const ReportSlot> reportSlots() {
    return kReportSlots;
}
std::span<const char* const> reportStatusLabels() {
    return kReportStatusLabels;
}

}  // namespace bms::ac_meter
