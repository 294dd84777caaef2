// MpptWindow and ChargerModuleWindow: a solar charge controller and the charging modules,
// each with its settings, its status lamps and a test command sent every second.

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/control_index.h"
#include "controls/widgets.h"
#include "modules/device_window.h"
#include "modules/power_device_rows.h"
#include "modules/power_device_windows.h"
#include "modules/test_command.h"

namespace bms {
namespace {

using namespace device_rows;

// Only the title caption differs between the MPPT and charger tables; the control names, block 2
// and address 3 are the same in both.
constexpr RegisterRow chargeCurrent(const char* caption) {
    return power("最大充电限制电流标题标签", caption, "标签1", "A", "最大充电限制电流数值显示标签",
                 "读取最大充电限制电流按钮", "最大充电限制电流设置编辑框",
                 "保存最大充电限制电流按钮", 2, 3);
}

// Block 0, address 0, with the same title in both windows, unlike the maximum current row above.
constexpr RegisterRow adjustedCurrent() {
    return power("调节充电限制电流标题标签", "调节充电限制电流", "标签3", "A",
                 "调节充电限制电流数值显示标签", "读取调节充电限制电流按钮",
                 "调节充电限制电流设置编辑框", "保存调节充电限制电流按钮", 0, 0);
}

// One channel: the engine parses the first identifier as the request it sends and the second as
// the reply it matches in decode.
constexpr RegisterChannel kMpptChannels[] = {{"09A21060", "09A21070"}};
constexpr RegisterRow kMpptRows[] = {
    firmware(),
    count("MPPT安装数量标题标签", "MPPT安装数量", "MPPT安装数量数值显示标签",
          "读取MPPT安装数量按钮", "MPPT安装数量设置编辑框", "保存MPPT安装数量按钮"),
    emsTimeout(),
    drivenByBms("直接关联我方BMS控制"),
    chargeCurrent("最大充电限制电流"),
    adjustedCurrent(),
};
constexpr DeviceForm kMpptForm{"MPPT设置窗口", kMpptChannels,    kMpptRows,
                               "09A21071",     "MPPT报文指示灯", "MPPT_ACT"};

constexpr RegisterChannel kChargerChannels[] = {{"09A210A0", "09A210B0"}};
// The charger table repeats the MPPT rows and adds the module's lowest and highest supported
// voltage at block 2, addresses 7 and 11.
constexpr RegisterRow kChargerRows[] = {
    firmware(),
    count("模块安装数量标题标签", "模块安装数量", "模块安装数量数值显示标签",
          "读取模块安装数量按钮", "模块安装数量设置编辑框", "保存模块安装数量按钮"),
    emsTimeout(),
    drivenByBms("直接关联我方BMS控制"),
    chargeCurrent("最大充电电流"),
    adjustedCurrent(),
    power("模块支持最低电压标题标签", "模块支持最低电压", "标签6", "V", "模块支持最低电压显示标签",
          "读取模块支持最低电压按钮", "模块支持最低电压设置编辑框", "保存模块支持最低电压按钮", 2,
          7),
    power("模块支持最高电压标题标签", "模块支持最高电压", "标签7", "V", "模块支持最高电压显示标签",
          "读取模块支持最高电压按钮", "模块支持最高电压设置编辑框", "保存模块支持最高电压按钮", 2,
          11),
};
constexpr DeviceForm kChargerForm{"充电模块设置窗口", kChargerChannels,     kChargerRows,
                                  "09A210B1",         "充电模块报文指示灯", "Module_ACT"};

// The two radio buttons share one parent widget, so Qt's auto-exclusive radios let only one of
// them be checked at a time; createMpptWindow reads the BMS one to choose the command's
// identifier.
QWidget* mpptTestGroup() {
    auto* group = makeGroup("分组框1", "MPPT指令控制测试");
    auto* layout = new QVBoxLayout(group);
    auto* radios = new QWidget;
    auto* row = new QHBoxLayout(radios);
    row->addWidget(makeRadio("BMS单选框1", "BMS"));
    row->addWidget(makeRadio("EMS单选框2", "EMS"));
    auto* inputs = new QWidget;
    // TestCommand places its own input controls here; the window finds them later by name through
    // its control index.
    TestCommand::addControls(inputs);
    layout->addWidget(radios);
    layout->addWidget(inputs);
    return group;
}

// No source choice here, unlike the MPPT group: the charger's test command always goes out under
// one fixed identifier.
QWidget* chargerTestArea() {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->addWidget(makeLabel("调节充电限制电流标题标签1", "电压调节由EMS或BMS下发命令"));
    auto* group = makeGroup("分组框1", "模拟EMS指令控制测试");
    TestCommand::addControls(group);
    layout->addWidget(group);
    return area;
}

}  // namespace

QWidget* createMpptWindow(MainContext& main, DeviceFlags& flags) {
    auto* window = new DeviceWindow(main, kMpptForm, flags, mpptTestGroup());
    // The radio can be looked up only once DeviceWindow exists, because the window's control index
    // is built from the test group passed to it.
    auto* bms = window->controls().get<QRadioButton>("BMS单选框1");
    // The identifier is asked for at each send, not fixed here, so switching the radio takes
    // effect on the next command: checked BMS gives 09A10001, otherwise 09A21061.
    new TestCommand(
        main, window->controls(),
        [bms] { return QByteArray(bms->isChecked() ? "09A10001" : "09A21061"); }, window);
    return window;
}

QWidget* createChargerModuleWindow(MainContext& main, DeviceFlags& flags) {
    auto* window = new DeviceWindow(main, kChargerForm, flags, chargerTestArea());
    new TestCommand(
        main, window->controls(), [] { return QByteArray("09A210A1"); }, window);
    return window;
}

}  // namespace bms
