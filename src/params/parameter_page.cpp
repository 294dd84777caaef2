// Page "参数标定": the parameter tabs.

#include <QGridLayout>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "params/parameter_page.h"

namespace bms {
namespace {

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

// A page whose few controls stand in one column.
QVBoxLayout* columnOf(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return layout;
}

void buildAllowSetPage(QWidget* page) {
    auto* method1 = makeGroup("方式1分组框", "方式1");
    auto* factory = makeButton("打开出厂标定功能按钮", "出厂标定");
    factory->hide();  // shown in factory mode only
    columnOf(method1)->addWidget(factory);
    columnOf(page)->addWidget(method1);
}

void buildBicPage(QWidget* page) {
    auto* sections = makeTabs("BIC分项设置选择夹", {"所有BIC", "每个BIC"});
    auto* each = columnOf(sections->widget(1));
    each->addWidget(makeTabs("BIC传感器通道设置方法选择夹", {"方法1", "方法2"}));
    auto* calibrate = makeButton("BIC校准按钮", "BIC校准");
    calibrate->hide();  // shown in factory mode only
    each->addWidget(calibrate);
    columnOf(page)->addWidget(sections);
}

void buildSignalPage(QWidget* page) {
    auto* options = makeGroup("选装模块设置分组框", "选装模块");
    columnOf(options)->addWidget(makeButton("漏电检测模块详情按钮", "P6 Info"));
    columnOf(page)->addWidget(options);
}

// A label that mirrors a live pack value from the summary telemetry, with its caption.
struct LiveValue {
    const char* title;  // the group box or caption label that names the value
    const char* caption;
    const char* value;
};

// Page "功率表": each calibration group is headed by the live value it calibrates, so the
// effect of a calibration shows at once.
constexpr LiveValue kCalibrationGroups[] = {
    {"总电压检测标定分组框", "总电压检测标定", "参数标定界面实时总电压值标签"},
    {"电流检测标定分组框", "电流检测标定", "参数标定界面实时电流值标签"},
};

void buildPowerMeterPage(QWidget* page) {
    auto* column = columnOf(page);
    for (const LiveValue& entry : kCalibrationGroups) {
        auto* group = makeGroup(entry.title, entry.caption);
        columnOf(group)->addWidget(makeLabel(entry.value, "*"));
        column->addWidget(group);
    }
}

// Page "GB/T直流充电" > "运行信息": the pack values while a DC charger is connected.
constexpr LiveValue kChargingLiveValues[] = {
    {"充电插座温度预警值标记标签8", "电池组当前电压", "直流充电界面BMS当前电压显示值标签"},
    {"充电插座温度预警值标记标签9", "电池组当前电流", "直流充电界面BMS当前电流显示值标签"},
    {"充电插座温度预警值标记标签10", "电池组当前功率", "直流充电界面电池组当前功率显示值标签"},
};

void buildGbtChargingPage(QWidget* page) {
    auto* items =
        makeTabs("国标充电设置项目选择夹", {"基础设置", "运行信息", "充电机信息", "重要声明"});
    auto* running = new QGridLayout(items->widget(1));
    int row = 0;
    for (const LiveValue& entry : kChargingLiveValues) {
        running->addWidget(makeLabel(entry.title, entry.caption), row, 0);
        running->addWidget(makeLabel(entry.value, "*"), row, 1);
        ++row;
    }
    running->setColumnStretch(1, 1);
    running->setRowStretch(row, 1);
    columnOf(page)->addWidget(items);
}

}  // namespace

QWidget* buildParameterPage() {
    auto* pages = makeTabs("参数标定选择夹", {"允许设定", "单体电压", "温度", "BIC", "功率表",
                                              "整组设置", "特性", "信号", "GB/T直流充电", "", ""});
    buildAllowSetPage(pages->widget(AllowSet));
    columnOf(pages->widget(Temperature))
        ->addWidget(makeButton("打开制冷和加热控制模块设定窗口按钮", "制冷和加热控制模块设定"));
    buildBicPage(pages->widget(Bic));
    buildPowerMeterPage(pages->widget(PowerMeter));
    buildSignalPage(pages->widget(Signal));
    buildGbtChargingPage(pages->widget(GbtCharging));

    auto* parameters = new QWidget;
    auto* layout = new QVBoxLayout(parameters);
    auto* hint =
        makeLabel("设置提示信息标签", "保存设定后，请务必多次重新读取各个参数，仔细核对是否正确！");
    layout->addWidget(hint);
    layout->addWidget(pages, 1);
    return parameters;
}

}  // namespace bms
