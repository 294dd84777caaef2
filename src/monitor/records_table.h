#pragma once

// The BMC's counters of running time and of charged and discharged energy, as page "数据记录"
// shows them: each counter's controls and the identifiers of its read and, for the resettable
// subtotals, of its clear request. Every request carries "FFFFFFFF" in both words; the BMC
// answers on the request identifier with 09A0 changed to 09A1 plus 1.

#include <array>

namespace bms {

enum class RecordUnit {
    Seconds,  // word 1: u32 seconds
    Energy,   // word 1: u32 whole kWh, word 2: single, the remainder in Wh
};

struct RecordGroup {
    const char* name;
    const char* caption;
    RecordUnit unit;
};

inline constexpr std::array<RecordGroup, 3> kRecordGroups{{
    {"分组框5", "1#", RecordUnit::Seconds},
    {"分组框6", "2#", RecordUnit::Energy},
    {"分组框11", "3#", RecordUnit::Energy},
}};

// A subtotal's clear command; lifetime counters have none.
struct RecordClear {
    const char* button;
    const char* confirmation;  // edit box for the confirmation code
    const char* hint;
    const char* request;
    const char* answer;
};

struct RecordRow {
    int group;  // index into kRecordGroups
    const char* title;
    const char* titleCaption;
    const char* display;
    const char* readButton;
    const char* readRequest;
    const char* readAnswer;
    RecordClear clear;  // all null for a lifetime counter
};

inline constexpr std::array<RecordRow, 10> kRecordRows{{
    {0,
     "本次运行时间标题",
     "本次运行时间（秒）",
     "本次运行时间显示",
     "读本次运行时间按钮",
     "09A00022",
     "09A10023",
     {}},
    {0,
     "BMS累计运行时间标题",
     "BMS累计运行时间（秒）",
     "BMS累计运行时间显示",
     "读BMS累计运行时间按钮",
     "09A00024",
     "09A10025",
     {}},
    {0,
     "运行时间小计1标题",
     "运行时间小计1（秒）",
     "运行时间小计1显示",
     "读运行时间小计1按钮",
     "09A00026",
     "09A10027",
     {"清时间小计1按钮", "清时间小计1确认码编辑框", "输入123确认提示标签1", "09A00028",
      "09A10029"}},
    {0,
     "运行时间小计2标题",
     "运行时间小计2（秒）",
     "运行时间小计2显示",
     "读运行时间小计2按钮",
     "09A0002A",
     "09A1002B",
     {"清时间小计2按钮", "清时间小计2确认码编辑框", "输入123确认提示标签2", "09A0002C",
      "09A1002D"}},
    {1,
     "总累计充电电量标题",
     "总累计充电电量（kWh）",
     "总累计充电电量显示",
     "读总累计充电电量按钮",
     "09A0002E",
     "09A1002F",
     {}},
    {1,
     "充电电量小计1标题",
     "充电电量小计1（kWh）",
     "充电电量小计1显示",
     "读充电电量小计1按钮",
     "09A00030",
     "09A10031",
     {"清充电电量小计1按钮", "清充电电量小计1确认码编辑框", "输入123确认提示标签3", "09A00032",
      "09A10033"}},
    {1,
     "充电电量小计2标题",
     "充电电量小计2（kWh）",
     "充电电量小计2显示",
     "读充电电量小计2按钮",
     "09A00034",
     "09A10035",
     {"清充电电量小计2按钮", "清充电电量小计2确认码编辑框", "输入123确认提示标签4", "09A00036",
      "09A10037"}},
    {2,
     "总累计放电电量标题",
     "总累计放电电量（kWh）",
     "总累计放电电量显示",
     "读总累计放电电量按钮",
     "09A00038",
     "09A10039",
     {}},
    {2,
     "放电电量小计1标题",
     "放电电量小计1（kWh）",
     "放电电量小计1显示",
     "读放电电量小计1按钮",
     "09A0003A",
     "09A1003B",
     {"清放电电量小计1按钮", "清放电电量小计1确认码编辑框", "输入123确认提示标签5", "09A0003C",
      "09A1003D"}},
    {2,
     "放电电量小计2标题",
     "放电电量小计2（kWh）",
     "放电电量小计2显示",
     "读放电电量小计2按钮",
     "09A0003E",
     "09A1003F",
     {"清放电电量小计2按钮", "清放电电量小计2确认码编辑框", "输入123确认提示标签6", "09A00040",
      "09A10041"}},
}};

// What the hint beside each clear button says.
inline constexpr const char* kClearHint = "清零：输入411并确认";

}  // namespace bms
