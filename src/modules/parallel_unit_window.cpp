// ParallelUnitWindow: the firmware and the parallel address of the module that links several
// storage units into one system.

#include "modules/device_window.h"
#include "modules/power_device_rows.h"
#include "modules/power_device_windows.h"

namespace bms {
namespace {

constexpr RegisterChannel kParallelUnitChannels[] = {{"09A0FFF0", "09A1FFF1"}};
constexpr RegisterRow kParallelUnitRows[] = {
    device_rows::firmware(),
    {.valueLabel = "并机地址值显示标签",
     .readButton = "读取并机地址按钮",
     .saveButton = "保存并机地址按钮",
     .editor = "并机地址设置编辑框",
     .block = 2,
     .kind = ValueKind::Byte,
     .rule = rule::integer(0, 255),
     .format = show::decimal(),
     .title = "并机地址标题标签",
     .titleCaption = "并机地址"},
};
constexpr DeviceForm kParallelUnitForm{"储能系统并机模块设定", kParallelUnitChannels,
                                       kParallelUnitRows};

}  // namespace

QWidget* createParallelUnitWindow(MainContext& main, DeviceFlags& flags) {
    return new DeviceWindow(main, kParallelUnitForm, flags);
}

}  // namespace bms
