// PcsWindow: the PCS interface module's ratings, settings and power adjustments, its status
// lamps, and the control command the PCS receives.

#include "modules/power_device_windows.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/main_context.h"
#include "modules/device_status.h"
#include "modules/device_window.h"
#include "modules/indicators.h"
#include "modules/power_device_rows.h"

namespace bms {
namespace {

using namespace device_rows;

// A single channel: requests go out under the first identifier and replies are matched under the
// second.
constexpr RegisterChannel kPcsChannels[] = {{"09A21040", "09A21050"}};

// The two ratings have only a read button, so they are read-only; the two adjustments use block 0,
// at addresses 0 and 4.
constexpr RegisterRow kPcsRows[] = {
    firmware(),
    rating("固件版本标题标签1", "机型最大放电功率", "机型最大放电功率值显示标签",
           "读机型最大放电功率按钮", 8),
    rating("固件版本标题标签2", "机型最大充电功率", "机型最大充电功率值显示标签",
           "读机型最大充电功率按钮", 4),
    count("PCS安装数量标题标签", "PCS安装数量（未）", "PCS安装数量数值显示标签",
          "读取PCS安装数量按钮", "PCS安装数量设置编辑框", "保存PCS安装数量按钮"),
    emsTimeout(),
    drivenByBms("直接关联我方BMS控制（未）"),
    power("限制最大充电功率标题标签", "限制最大充电功率", "标签1", "W",
          "限制最大充电功率数值显示标签", "读取限制最大充电功率按钮", "限制最大充电功率设置编辑框",
          "保存限制最大充电功率按钮", 2, 3),
    power("限制最大放电功率标题标签", "限制最大放电功率", "标签3", "W",
          "限制最大放电功率数值显示标签", "读取限制最大放电功率按钮", "限制最大放电功率设置编辑框",
          "保存限制最大放电功率按钮", 2, 7),
    power("调节最大充电功率标题标签", "调节最大充电功率", "标签5", "W",
          "调节最大充电功率数值显示标签", "读取调节最大充电功率按钮", "调节最大充电功率设置编辑框",
          "保存调节最大充电功率按钮", 0, 0),
    power("调节最大放电功率标题标签", "调节最大放电功率", "标签4", "W",
          "调节最大放电功率数值显示标签", "读取调节最大放电功率按钮", "调节最大放电功率设置编辑框",
          "保存调节最大放电功率按钮", 0, 4),
};

constexpr DeviceForm kPcsForm{"PCS设置窗口", kPcsChannels,    kPcsRows,
                              "09A21051",    "PCS报文指示灯", "PCS_ACT"};

// Not a reply on the channel: frames with this identifier carry the control command the PCS
// receives, and they are shown by the extra decoder instead of by the table rows.
constexpr QLatin1StringView kCommandId{"09A21041"};

// The status label's caption is a placeholder that the decoder replaces on the first command
// frame; the other two labels are fixed notes.
QWidget* commandArea() {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->addWidget(makeLabel("PCS受控状态显示标签", "PCS受控信息"));
    layout->addWidget(
        makeLabel("EMS指令超时时间标题标签1", "离网运行时，直接关联我方BMS控制，需安装放电继电器"));
    layout->addWidget(makeLabel("EMS指令超时时间标题标签2",
                                "直接关联我方BMS控制、且并网运行时，充电功率限制、放电功率限制"));
    return area;
}

}  // namespace

QWidget* createPcsWindow(MainContext& main, DeviceFlags& flags) {
    auto* window = new DeviceWindow(main, kPcsForm, flags, commandArea());
    auto* command = window->controls().get<QLabel>("PCS受控状态显示标签");
    // Every frame that reaches the window passes through here, and all except those with the
    // command identifier are ignored.
    window->setExtraDecoder([command, &main](const CanFrame& frame) {
        if (frame.id != kCommandId) return;
        // The label flashes in form B on each command frame, so repeated frames remain visible
        // even when the text is unchanged.
        refreshFlash(command, Flash::FormB);
        // The language is read on every frame, so a language switch shows from the next command
        // on.
        const Language language = displayLanguage(main.controls());
        command->setText(translated("PCS控制目标：", language) +
                         pcsCommandText(frame, CommandValue::Power, language));
    });
    return window;
}

}  // namespace bms
