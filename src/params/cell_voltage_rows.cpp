// Page "单体电压": the ten cell voltage thresholds in mV, 16 bits each. The two limits are
// single-parameter blocks; the eight operating thresholds share one selector block.

#include "params/parameter_row.h"

namespace bms {
namespace {

// The limit blocks pass no selector and have a false last field. kOperating has a true last field
// and is shared by eight rows that pass selectors "00" to "07". In each block, every "09A1" id is
// one above the "09A0" id before it.
constexpr ParameterBlock kMaximumLimit{"09A00174", "09A10175", "09A00176", "09A10177", false};
constexpr ParameterBlock kMinimumLimit{"09A00178", "09A10179", "09A0017A", "09A1017B", false};
constexpr ParameterBlock kOperating{"09A00180", "09A10181", "09A00182", "09A10183", true};

// kLimits holds rows V1 and V2; kRun holds V3 to V10.
constexpr const char* kLimits = "单体电芯极限保护分组框";
constexpr const char* kRun = "单体电芯运行参数设定分组框";

// The controls of one row, top to bottom as on the page.
struct CellVoltageNames {
    const char* group;
    const char* tag;
    const char* captionLabel;
    const char* caption;
    const char* value;
    const char* edit;
    const char* read;
    const char* save;
};

// Above 0, and within the 16-bit field: 65536 would be sent as 0 mV.
constexpr ParameterRow millivoltRow(const ParameterBlock& block, const char* selector,
                                    const CellVoltageNames& n) {
    // SignedInteger sets no floor of its own, so in `acceptedInput` the range's low bound of 1 is
    // the one that applies. Decimals are 0, so only whole millivolts pass.
    return {&block,
            selector,
            n.value,
            n.edit,
            n.read,
            n.save,
            ValueCoding::Unsigned16,
            InputCheck::SignedInteger,
            {1, 65535},
            0,
            {n.group, n.tag, n.captionLabel, n.caption, "mV"}};
}

// The tags V1 to V10 follow the table order, and the selectors of the kOperating rows rise with
// them, from "00" for V3 to "07" for V10.
constexpr ParameterRow kCellVoltageRows[] = {
    millivoltRow(kMaximumLimit, nullptr,
                 {kLimits, "V1", "最高极限电压标记标签", "最高极限电压", "最高极限电压显示标签",
                  "最高极限电压设定编辑框", "读最高极限电压按钮", "保存最高极限电压按钮"}),
    millivoltRow(kMinimumLimit, nullptr,
                 {kLimits, "V2", "最低极限电压标记标签", "最低极限电压", "最低极限电压显示标签",
                  "最低极限电压设定编辑框", "读最低极限电压按钮", "保存最低极限电压按钮"}),
    millivoltRow(kOperating, "00",
                 {kRun, "V3", "充电终止电压标记标签", "充电终止电压", "充电终止电压显示标签",
                  "充电终止电压设定编辑框", "读充电终止电压按钮", "保存充电终止电压按钮"}),
    millivoltRow(kOperating, "01",
                 {kRun, "V4", "恢复充电电压标记标签", "恢复充电电压", "恢复充电电压显示标签",
                  "恢复充电电压设定编辑框", "读恢复充电电压按钮", "保存恢复充电电压按钮"}),
    millivoltRow(kOperating, "02",
                 {kRun, "V5", "降电流充电电压标记标签", "降电流充电电压", "降电流充电电压显示标签",
                  "降电流充电电压设定编辑框", "读降电流充电电压按钮", "保存降电流充电电压按钮"}),
    millivoltRow(kOperating, "03",
                 {kRun, "V6", "降电流放电电压标记标签", "降电流放电电压", "降电流放电电压显示标签",
                  "降电流放电电压设定编辑框", "读降电流放电电压按钮", "保存降电流放电电压按钮"}),
    millivoltRow(kOperating, "04",
                 {kRun, "V7", "恢复放电电压标记标签", "恢复放电电压", "恢复放电电压显示标签",
                  "恢复放电电压设定编辑框", "读恢复放电电压按钮", "保存恢复放电电压按钮"}),
    millivoltRow(kOperating, "05",
                 {kRun, "V8", "放电终止电压标记标签", "放电终止电压", "放电终止电压显示标签",
                  "放电终止电压设定编辑框", "读放电终止电压按钮", "保存放电终止电压按钮"}),
    millivoltRow(kOperating, "06",
                 {kRun, "V9", "均衡开启压差标记标签", "均衡开启压差", "均衡开启压差显示标签",
                  "均衡开启压差设定编辑框", "读均衡开启压差按钮", "保存均衡开启压差按钮"}),
    millivoltRow(kOperating, "07",
                 {kRun, "V10", "开始均衡电压标记标签", "开始均衡电压", "开始均衡电压显示标签",
                  "开始均衡电压设定编辑框", "读开始均衡电压按钮", "保存开始均衡电压按钮"}),
};

}  // namespace

// The span refers to the static array, so callers can keep it for the whole run; it covers all ten
// rows.
std::span<const ParameterRow> cellVoltageRows() {
    return kCellVoltageRows;
}

}  // namespace bms
