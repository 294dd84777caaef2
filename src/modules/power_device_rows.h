#pragma once

// Rows that the power devices' register tables share in shape: firmware, a device count, the
// EMS command time-out, "driven directly by this BMS", and power or current limits shown
// with one decimal.

#include "modules/register_table.h"

namespace bms::device_rows {

inline constexpr const char* kNoYes[] = {"NO", "YES"};

// Block 1, address 0; its acknowledgement bit is not looked at.
inline constexpr RegisterRow firmware(const char* label = "固件版本值显示标签",
                                      const char* readButton = "读取固件版本按钮",
                                      const char* title = "固件版本标题标签") {
    return {.valueLabel = label,
            .readButton = readButton,
            .block = 1,
            .kind = ValueKind::Word32,
            .format = show::decimal(),
            .ack = AckReply::AsValue,
            .title = title,
            .titleCaption = "固件版本"};
}

// A model rating of block 1, a single with one decimal.
inline constexpr RegisterRow rating(const char* title, const char* caption, const char* label,
                                    const char* readButton, std::uint32_t address) {
    return {.valueLabel = label,
            .readButton = readButton,
            .block = 1,
            .address = address,
            .kind = ValueKind::Single,
            .format = show::fixed(1),
            .ack = AckReply::AsValue,
            .title = title,
            .titleCaption = caption};
}

// How many devices are installed: block 2, address 0, at least 1.
inline constexpr RegisterRow count(const char* title, const char* caption, const char* label,
                                   const char* readButton, const char* editor,
                                   const char* saveButton) {
    return {.valueLabel = label,
            .readButton = readButton,
            .saveButton = saveButton,
            .editor = editor,
            .block = 2,
            .address = 0,
            .kind = ValueKind::Byte,
            .rule = rule::integer(1),
            .format = show::decimal(),
            .title = title,
            .titleCaption = caption};
}

// Block 2, address 1: seconds without an EMS command before the device falls back.
inline constexpr RegisterRow emsTimeout() {
    return {.valueLabel = "EMS指令超时时间数值显示标签",
            .readButton = "读取EMS指令超时时间按钮",
            .saveButton = "保存EMS指令超时时间按钮",
            .editor = "EMS指令超时时间设置编辑框",
            .block = 2,
            .address = 1,
            .kind = ValueKind::Byte,
            .rule = rule::integer(1),
            .format = show::decimal(),
            .title = "EMS指令超时时间标题标签",
            .titleCaption = "EMS指令超时时间",
            .unit = "标签2",
            .unitCaption = "S"};
}

// Block 2, address 2: "NO" or "YES".
inline constexpr RegisterRow drivenByBms(const char* caption) {
    return {.valueLabel = "是否关联BMS控制显示标签",
            .readButton = "读取是否关联BMS控制按钮",
            .saveButton = "保存是否关联BMS控制按钮",
            .editor = "是否关联BMS控制选择组合框",
            .block = 2,
            .address = 2,
            .kind = ValueKind::Byte,
            .rule = rule::selection(1),
            .format = show::names(kNoYes, "Not Set"),
            .title = "是否关联BMS控制标题标签",
            .titleCaption = caption,
            .items = kNoYes};
}

// A single of at least 0.0001, shown with one decimal.
inline constexpr RegisterRow power(const char* title, const char* caption, const char* unit,
                                   const char* unitCaption, const char* label,
                                   const char* readButton, const char* editor,
                                   const char* saveButton, quint8 block, std::uint32_t address) {
    return {.valueLabel = label,
            .readButton = readButton,
            .saveButton = saveButton,
            .editor = editor,
            .block = block,
            .address = address,
            .kind = ValueKind::Single,
            .rule = rule::atLeast(0.0001),
            .format = show::fixed(1),
            .title = title,
            .titleCaption = caption,
            .unit = unit,
            .unitCaption = unitCaption};
}

}  // namespace bms::device_rows
