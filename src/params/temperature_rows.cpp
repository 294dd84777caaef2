// Page "温度": twelve temperature thresholds in whole degrees Celsius, one signed byte each, in
// one selector block. P11 and P12 are differences; the page reads them back as signed bytes
// too, so they stay within 0..127.

#include "params/parameter_row.h"

namespace bms {
namespace {

// All twelve thresholds share this block, told apart by selectors 00 to 0B.
constexpr ParameterBlock kThresholds{"09A00190", "09A10191", "09A00192", "09A10193", true};

constexpr const char* kGroup = "充放电温度保护设定分组框";
// Both ends fit a signed byte (-128..127), so any accepted value survives the one-byte coding.
constexpr ValueRange kTemperature{-100, 120};
// The upper bound is the largest value a signed byte holds: 128 would go out as byte 0x80 and read
// back as -128.
constexpr ValueRange kDifference{0, 127};

struct TemperatureRowNames {
    const char* tag;
    const char* captionLabel;
    const char* caption;
    const char* value;
    const char* edit;
    const char* read;
    const char* save;
};

// Every row is coded as a signed byte and its input must be a signed integer within `range`. The
// group box and the "°C" unit are fixed, and the trailing item list is left at its default because
// these are edit boxes, not combos.
constexpr ParameterRow celsiusRow(const char* selector, ValueRange range,
                                  const TemperatureRowNames& n) {
    return {&kThresholds,
            selector,
            n.value,
            n.edit,
            n.read,
            n.save,
            ValueCoding::SignedByte,
            InputCheck::SignedInteger,
            range,
            0,
            {kGroup, n.tag, n.captionLabel, n.caption, "°C"}};
}

// Selectors run 00 to 0B in tag order, so P10 is 09 and P11 and P12 continue in hex as 0A and 0B.
constexpr ParameterRow kTemperatureRows[] = {
    celsiusRow("00", kTemperature,
               {"P1", "极限高温保护标记标签", "极限高温保护", "极限高温保护显示标签",
                "极限高温保护设定编辑框", "读极限高温保护按钮", "保存极限高温保护按钮"}),
    celsiusRow("01", kTemperature,
               {"P2", "极限低温保护标记标签", "极限低温保护", "极限低温保护显示标签",
                "极限低温保护设定编辑框", "读极限低温保护按钮", "保存极限低温保护按钮"}),
    celsiusRow("02", kTemperature,
               {"P3", "充电高温保护标记标签", "充电高温保护", "充电高温保护显示标签",
                "充电高温保护设定编辑框", "读充电高温保护按钮", "保存充电高温保护按钮"}),
    celsiusRow(
        "03", kTemperature,
        {"P4", "降电流充电高温值标记标签", "降电流充电高温值", "降电流充电高温值显示标签",
         "降电流充电高温值设定编辑框", "读降电流充电高温值按钮", "保存降电流充电高温值按钮"}),
    celsiusRow(
        "04", kTemperature,
        {"P5", "降电流充电低温值标记标签", "降电流充电低温值", "降电流充电低温值显示标签",
         "降电流充电低温值设定编辑框", "读降电流充电低温值按钮", "保存降电流充电低温值按钮"}),
    celsiusRow("05", kTemperature,
               {"P6", "充电低温保护标记标签", "充电低温保护", "充电低温保护显示标签",
                "充电低温保护设定编辑框", "读充电低温保护按钮", "保存充电低温保护按钮"}),
    celsiusRow("06", kTemperature,
               {"P7", "放电高温保护标记标签", "放电高温保护", "放电高温保护显示标签",
                "放电高温保护设定编辑框", "读放电高温保护按钮", "保存放电高温保护按钮"}),
    celsiusRow(
        "07", kTemperature,
        {"P8", "降电流放电高温值标记标签", "降电流放电高温值", "降电流放电高温值显示标签",
         "降电流放电高温值设定编辑框", "读降电流放电高温值按钮", "保存降电流放电高温值按钮"}),
    celsiusRow(
        "08", kTemperature,
        {"P9", "降电流放电低温值标记标签", "降电流放电低温值", "降电流放电低温值显示标签",
         "降电流放电低温值设定编辑框", "读降电流放电低温值按钮", "保存降电流放电低温值按钮"}),
    celsiusRow("09", kTemperature,
               {"P10", "放电低温保护标记标签", "放电低温保护", "放电低温保护显示标签",
                "放电低温保护设定编辑框", "读放电低温保护按钮", "保存放电低温保护按钮"}),
    celsiusRow("0A", kDifference,
               {"P11", "温度恢复回差标记标签", "温度恢复回差", "温度恢复回差显示标签",
                "温度恢复回差设定编辑框", "读温度恢复回差按钮", "保存温度恢复回差按钮"}),
    celsiusRow("0B", kDifference,
               {"P12", "允许均衡温差标记标签", "允许均衡温差", "允许均衡温差显示标签",
                "允许均衡温差设定编辑框", "读允许均衡温差按钮", "保存允许均衡温差按钮"}),
};

}  // namespace

// The span views a static constexpr array and never dangles.
std::span<const ParameterRow> temperatureRows() {
    return kTemperatureRows;
}

}  // namespace bms
