/*
 * Constant tables for the DC meter: the two identifier pairs, the register rows for block-4
 * readings and energy halves and for block 1 and 2 settings, and the rows of totals and resettable
 * sub-totals that the window builds its live page from. Small constexpr builders fill a
 * RegisterRow through designated initializers, so each entry states only what differs, and fields
 * it leaves out keep their defaults. Rows carrying a Tag get extra handling in the window's reply
 * hook. The span accessors at the end are the only way out of the anonymous namespace.
 */
#include "modules/dc_meter_table.h"

namespace bms::dc_meter {
namespace {

// Factors from the range registers to amperes and volts; the voltage divider is read twice.
constexpr double kCurrentScale = 40.0;
// The float literal is widened before it is doubled, so the factor is twice the float's exact
// value, not the decimal 4.96.
constexpr double kVoltageScale = double(2.48f) * 2;

// The order matches the Channel enum, Settings then Readings, the enum values rows carry in their
// channel field.
constexpr RegisterChannel kDcMeterChannels[] = {
    {"09A210CF", "09A210DF"},
    {"09A210C0", "09A210D0", true},
};

// A value of block 4, read with the four-byte operation byte.
constexpr RegisterRow reading(const char* label, const char* button, std::uint32_t address,
                              ValueKind kind, DisplayFormat format, AckReply ack, Flash flash,
                              int tag) {
    // Every reading lives in block 4 on the Readings channel and is read with ReadForm::Sized;
    // title, editor and save fields stay empty, so no settings controls are tied to it.
    return {.valueLabel = label,
            .readButton = button,
            .channel = Readings,
            .block = 4,
            .address = address,
            .kind = kind,
            .read = ReadForm::Sized,
            .format = format,
            .ack = ack,
            .flash = flash,
            .tag = tag};
}

// The window reads the halves itself: each read starts the pair from clean half-marks.
constexpr RegisterRow energyHalf(const char* label, std::uint32_t address) {
    // Lower addresses, those divisible by the stride, hold the fraction as a float; the word four
    // bytes above holds the whole kWh. For example, 8 % 8 = 0 gives Single, and 12 % 8 = 4 gives
    // Word32. This is the split that takeEnergyHalf and totalWords in the window rely on.
    const ValueKind kind = address % kPairStride == 0 ? ValueKind::Single : ValueKind::Word32;
    return reading(label, nullptr, address, kind, show::hidden(), AckReply::ShowDone, Flash::None,
                   EnergyHalf);
}

// Settings rows leave read at its default and take NoTag unless a tag is given; the tag is what
// routes range and zero replies to the window.
constexpr RegisterRow setting(const char* title, const char* caption, const char* label,
                              const char* readButton, quint8 block, std::uint32_t address,
                              ValueKind kind, DisplayFormat format, int tag = NoTag) {
    return {.valueLabel = label,
            .readButton = readButton,
            .channel = Settings,
            .block = block,
            .address = address,
            .kind = kind,
            .format = format,
            .tag = tag,
            .title = title,
            .titleCaption = caption};
}

// Takes the row by value and returns the changed copy, so it can nest around setting() inside the
// constexpr table; it adds the edit box, its first text, the save button and the rule a typed
// value must pass.
constexpr RegisterRow savedSetting(RegisterRow row, const char* edit, const char* editText,
                                   const char* saveButton, InputRule rule) {
    row.editor = edit;
    row.editorText = editText;
    row.saveButton = saveButton;
    row.rule = rule;
    return row;
}

// Changes only the acknowledgement handling to AckReply::AsValue; every other field of the row is
// kept.
constexpr RegisterRow acknowledgementNotTested(RegisterRow row) {
    row.ack = AckReply::AsValue;
    return row;
}

// Voltage and current share one read button, so one click reads both. Energy halves come in pairs
// at addresses 8 to 52, with pair index (address - 8) / 8 and one label per pair. For example, 40
// gives pair 4, the forward sub-total 2 baseline that kSubTotals lists with pair 4. Range rows are
// displayed scaled, while the window keeps their raw words for stepping.
constexpr RegisterRow kDcMeterRegisters[] = {
    reading("电压值标签", "读取实时电压电流按钮", 0, ValueKind::Single, show::scaled("V"),
            AckReply::AsValue, Flash::FormA, Voltage),
    reading("电流值标签", "读取实时电压电流按钮", 4, ValueKind::Single, show::scaled("A"),
            AckReply::AsValue, Flash::FormA, Current),
    energyHalf("正向总电能数值标签", 8),
    energyHalf("正向总电能数值标签", 12),
    energyHalf("反向总电能数值标签", 16),
    energyHalf("反向总电能数值标签", 20),
    energyHalf("正向电能小计1_数值标签", 24),
    energyHalf("正向电能小计1_数值标签", 28),
    energyHalf("反向电能小计1_数值标签", 32),
    energyHalf("反向电能小计1_数值标签", 36),
    energyHalf("正向电能小计2_数值标签", 40),
    energyHalf("正向电能小计2_数值标签", 44),
    energyHalf("反向电能小计2_数值标签", 48),
    energyHalf("反向电能小计2_数值标签", 52),

    acknowledgementNotTested(setting("固件版本标题标签", "固件版本", "固件版本值显示标签",
                                     "读取固件版本按钮", 1, 0, ValueKind::Word32, show::decimal())),
    savedSetting(setting("模块ID标题标签", "模块ID", "模块ID数值显示标签", "读取模块ID按钮", 2, 0,
                         ValueKind::Byte, show::decimal()),
                 "模块ID设置编辑框", "0", "保存模块ID按钮", rule::integer(0, 14)),
    savedSetting(setting("报告数据周期标题标签", "报告数据周期（秒）", "报告数据周期数值显示标签",
                         "读取报告数据周期按钮", 2, 4, ValueKind::Byte, show::decimal()),
                 "报告数据周期设置编辑框", "1", "保存报告数据周期按钮", rule::integer(1, 100)),
    setting("电流互感器倍率标题标签", "电流量程（A）", "电流量程值显示标签", "读取电流量程按钮", 2,
            6, ValueKind::Single, show::fixed(3, kCurrentScale), CurrentRange),
    savedSetting(
        setting("报告数据周期标题标签2", "电流零点偏移调整", "校准电流零点值显示标签",
                "读取校准电流零点按钮", 2, 10, ValueKind::Single, show::fixed(5), CurrentZero),
        "校准电流零点设置编辑框", "0.0", "保存校准电流零点按钮", rule::anyNumber()),
    setting("电压量程选择标题标签", "电压量程（V）", "电压量程值显示标签", "读取电压量程按钮", 2,
            14, ValueKind::Single, show::fixed(3, kVoltageScale), VoltageRange),
    savedSetting(
        setting("报告数据周期标题标签1", "电压零点偏移调整", "校准电压零点值显示标签",
                "读取校准电压零点按钮", 2, 18, ValueKind::Single, show::fixed(5), VoltageZero),
        "校准电压零点设置编辑框", "0.0", "保存校准电压零点按钮", rule::anyNumber()),
};

// Forward comes before reverse, and pairOf(direction) is int(direction), so the totals use pairs 0
// and 1, the ones whose halves takeEnergyHalf treats as totals.
constexpr TotalRow kTotals[] = {
    {EnergyDirection::Forward, "标签1", "正向总电能", "标签10", "正向总电能数值标签",
     "读_正向总电能按钮", "正向总电能编辑框", "保存正向总电能按钮"},
    {EnergyDirection::Reverse, "标签12", "反向总电能", "标签13", "反向总电能数值标签",
     "读_反向总电能按钮", "反向总电能编辑框", "保存反向总电能按钮"},
};

// The window finds a baseline's row as subTotals()[pair - 2], so the entries must stay in pair
// order 2, 3, 4, 5.
constexpr SubTotalRow kSubTotals[] = {
    {EnergyDirection::Forward, 2, "标签5", "正向总电能小计1", "标签6", "正向电能小计1_数值标签",
     "读_正向电能小计1_按钮", "清除正向电能小计1确认码_编辑框", "标签15", "清除正向电能小计1按钮"},
    {EnergyDirection::Reverse, 3, "标签4", "反向总电能小计1", "标签7", "反向电能小计1_数值标签",
     "读_反向电能小计1_按钮", "清除反向电能小计1确认码_编辑框", "标签16", "清除反向电能小计1按钮"},
    {EnergyDirection::Forward, 4, "标签9", "正向总电能小计2", "标签11", "正向电能小计2_数值标签",
     "读_正向电能小计2_按钮", "清除正向电能小计2确认码_编辑框", "标签17", "清除正向电能小计2按钮"},
    {EnergyDirection::Reverse, 5, "标签8", "反向总电能小计2", "标签14", "反向电能小计2_数值标签",
     "读_反向电能小计2_按钮", "清除反向电能小计2确认码_编辑框", "标签18", "清除反向电能小计2按钮"},
};

}  // namespace

// Each accessor views a static array, so references taken from these spans stay valid for the
// program's run; the window's button lambdas capture such references.
std::span<const RegisterChannel> channels() {
    return kDcMeterChannels;
}
std::span<const RegisterRow> registers() {
    return kDcMeterRegisters;
}
std::span<const TotalRow> totals() {
    return kTotals;
}
std::span<const SubTotalRow> subTotals() {
    return kSubTotals;
}

}  // namespace bms::dc_meter
