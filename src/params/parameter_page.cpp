// Page "参数标定": the parameter tabs. Each tab's content stands in a scroll area, so that
// nothing is cut off when the window is at its default size.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "core/read_all_bar.h"
#include "params/bic_layout.h"
#include "params/calibration_channels.h"
#include "params/calibration_layout.h"
#include "params/charging_layout.h"
#include "params/parameter_layout.h"
#include "params/parameter_page.h"
#include "params/parameter_read_all.h"
#include "params/parameter_row.h"

namespace bms {
namespace {

// The tab indexes of kParameterTabs, in the order of the captions passed to makeTabs: AllowSet is
// 0 and GbtCharging 8. The two empty captions at the end get no enumerator and no content here.
enum ParameterPage {
    AllowSet,
    CellVoltage,
    Temperature,
    Bic,
    PowerMeter,
    PackSet,
    Traits,
    Signal,
    GbtCharging
};

// A page whose controls stand in one column.
QVBoxLayout* columnOf(QWidget* page) {
    // The layout is created with `page` as parent, so it becomes the page's own layout. AlignTop
    // keeps the controls packed at the top when the page is taller than they need.
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

// Fills tab page `index` with `content`, scrolled when it does not fit.
void fillPage(QTabWidget* pages, int index, QWidget* content) {
    // The layout goes on the tab's existing page widget with zero margins, so the scroll area
    // fills the page. A read-all bar inserted later at index 0 of this layout stands above the
    // scroll area and stays in view while the content scrolls.
    auto* layout = new QVBoxLayout(pages->widget(index));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrolledPage(content));
}

struct QuickSetting {
    const char* name;
    const char* caption;
};

// Object name and caption of each quick-setting button, in grid order.
constexpr QuickSetting kQuickSettings[] = {
    {"磷酸铁锂按钮", "一键磷酸铁锂3.2V"}, {"钛酸锂按钮", "一键钛酸锂2.3V"},
    {"三元按钮", "一键三元3.6V"},         {"聚合物按钮", "一键聚合物3.8V"},
    {"超级电容按钮", "一键超级电容2.2V"}, {"钠离子按钮", "一键钠离子3.1V"},
};

QWidget* buildAllowSetPage() {
    auto* method1 = makeGroup("方式1分组框", "方式1");
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(makeButton("发送进入设定模式的按钮", "发进入设定模式的指令"));
    // The answer label reserves two lines and wraps. Stretch factor 1 gives it all the room left
    // beside the command button.
    auto* answer = makeValueLabel("BMC响应设定模式命令的标签", "<", {.lines = 2});
    answer->setWordWrap(true);
    commandRow->addWidget(answer, 1);
    auto* factory = makeButton("打开出厂标定功能按钮", "出厂标定");
    factory->hide();  // shown in factory mode only
    auto* method1Layout = columnOf(method1);
    method1Layout->addLayout(commandRow);
    method1Layout->addWidget(factory, 0, Qt::AlignLeft);

    auto* method2 = makeGroup("方式2分组框", "方式2");
    auto* hint = makeLabel("方法2提示", "<");
    hint->setWordWrap(true);
    columnOf(method2)->addWidget(hint);

    // Quick settings have no defined content: the buttons stand but do nothing.
    auto* quick = makeGroup("快捷设定分组框", "快捷设定");
    auto* grid = new QGridLayout(quick);
    int index = 0;
    for (const QuickSetting& setting : kQuickSettings) {
        auto* button = makeButton(setting.name, setting.caption);
        button->setEnabled(false);
        button->setToolTip(QStringLiteral("快捷设定暂不可用"));
        grid->addWidget(button, index / 3, index % 3);
        ++index;
    }

    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(method1);
    column->addWidget(method2);
    column->addWidget(quick);
    return content;
}

// Both groups receive the whole cell-voltage table. parameterGroup keeps only the rows that belong
// to the named group, so each box shows its own rows.
QWidget* buildCellVoltagePage() {
    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(
        parameterGroup("单体电芯极限保护分组框", "单体电芯极限保护设定", cellVoltageRows()));
    column->addWidget(
        parameterGroup("单体电芯运行参数设定分组框", "单体电芯运行参数设定", cellVoltageRows()));
    return content;
}

QWidget* buildTemperaturePage() {
    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(
        parameterGroup("充放电温度保护设定分组框", "充放电温度保护设定", temperatureRows()));
    column->addWidget(makeButton("打开制冷和加热控制模块设定窗口按钮", "制冷和加热控制模块设定"), 0,
                      Qt::AlignLeft);
    return content;
}

// The capacity group ends with the energy derived from the rated capacity and voltage.
QWidget* buildPackPage() {
    auto* capacity = parameterGroup("容量参数分组框", "容量", packRows());
    // The cast relies on parameterGroup laying its rows out in a grid. rowCount() is the first
    // free line, below the group's last row.
    auto* grid = static_cast<QGridLayout*>(capacity->layout());
    const int line = grid->rowCount();
    auto* energy = makeLabel("额定kWh显示标签", "*");
    energy->setFrameShape(QFrame::StyledPanel);
    // The energy sits in the Value column (2) with its unit in the Unit column (3), lined up with
    // the rows above. ParameterPages::showEnergy fills it; until then it shows "*" as the row
    // value labels do.
    grid->addWidget(energy, line, 2);
    grid->addWidget(new QLabel(QStringLiteral("kWh")), line, 3);

    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(capacity);
    column->addWidget(parameterGroup("充电能力参数分组框", "充电接受能力", packRows()));
    column->addWidget(parameterGroup("放电能力参数分组框", "放电输出能力", packRows()));
    column->addWidget(parameterGroup("分组框12", "SOC", packRows()));
    return content;
}

QWidget* buildTraitsPage() {
    auto* content = new QWidget;
    columnOf(content)->addWidget(parameterGroup("分组框9", "Type", batteryTypeRows()));
    return content;
}

QWidget* buildSignalPage() {
    auto* options = parameterGroup("选装模块设置分组框", "选装模块", signalRows());
    auto* grid = static_cast<QGridLayout*>(options->layout());
    // The module details button goes on a new line below the option rows, in the Read column (4).
    grid->addWidget(rowButton("漏电检测模块详情按钮", "P6 Info"), grid->rowCount(), 4);

    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(parameterGroup("充放电唤醒设置分组框", "充放电唤醒设置", signalRows()));
    column->addWidget(parameterGroup("如果不使用单信号控制充放电程序分组框",
                                     "如果不使用单信号控制充放电程序时", signalRows()));
    column->addWidget(parameterGroup("蜂鸣器分组框", "蜂鸣器", signalRows()));
    column->addWidget(options);
    return content;
}

// Page "功率表": each calibration group is headed by the live value it calibrates, so the
// effect of a calibration shows at once.
QWidget* buildPowerMeterPage() {
    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(buildVoltageCalibrationGroup("参数标定界面实时总电压值标签"));
    column->addWidget(buildCurrentCalibrationGroup(kPackCurrent, "参数标定界面实时电流值标签"));
    return content;
}

}  // namespace

// Seven pages go through fillPage. The BIC and GB/T pages are handed their bare tab widget and are
// laid out by their own builders. The read-all loop then inserts a bar at the top of each page in
// kReadAllPages, which is every page but AllowSet, and casts each such page's layout to a box
// layout.
QWidget* buildParameterPage() {
    auto* pages = makeTabs(kParameterTabs, {"允许设定", "单体电压", "温度", "BIC", "功率表",
                                            "整组设置", "特性", "信号", "GB/T直流充电", "", ""});
    fillPage(pages, AllowSet, buildAllowSetPage());
    fillPage(pages, CellVoltage, buildCellVoltagePage());
    fillPage(pages, Temperature, buildTemperaturePage());
    buildBicPage(pages->widget(Bic));
    fillPage(pages, PowerMeter, buildPowerMeterPage());
    fillPage(pages, PackSet, buildPackPage());
    fillPage(pages, Traits, buildTraitsPage());
    fillPage(pages, Signal, buildSignalPage());
    buildChargingPage(pages->widget(GbtCharging));
    // Each page that reads values starts with its read-all.
    for (const ReadAllPage& page : kReadAllPages)
        static_cast<QBoxLayout*>(pages->widget(page.tab)->layout())
            ->insertWidget(0, new ReadAllBar(QString::fromLatin1(page.stem)));

    // The reminder to re-read after saving stands above the tabs, which take all the remaining
    // height (stretch 1).
    auto* parameters = new QWidget;
    auto* layout = new QVBoxLayout(parameters);
    auto* hint =
        makeLabel("设置提示信息标签", "保存设定后，请务必多次重新读取各个参数，仔细核对是否正确！");
    layout->addWidget(hint);
    layout->addWidget(pages, 1);
    return parameters;
}

}  // namespace bms
