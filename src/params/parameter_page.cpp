// Page "参数标定": the parameter tabs.

#include <QVBoxLayout>

#include "ui/main_window_pages.h"
#include "ui/widgets.h"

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

}  // namespace

QWidget* buildParameterPage() {
    auto* pages = makeTabs("参数标定选择夹", {"允许设定", "单体电压", "温度", "BIC", "功率表",
                                              "整组设置", "特性", "信号", "GB/T直流充电", "", ""});
    buildAllowSetPage(pages->widget(AllowSet));
    columnOf(pages->widget(Temperature))
        ->addWidget(makeButton("打开制冷和加热控制模块设定窗口按钮", "制冷和加热控制模块设定"));
    buildBicPage(pages->widget(Bic));
    buildSignalPage(pages->widget(Signal));
    columnOf(pages->widget(GbtCharging))
        ->addWidget(
            makeTabs("国标充电设置项目选择夹", {"基础设置", "运行信息", "充电机信息", "重要声明"}));

    auto* parameters = new QWidget;
    auto* layout = new QVBoxLayout(parameters);
    auto* hint =
        makeLabel("设置提示信息标签", "保存设定后，请务必多次重新读取各个参数，仔细核对是否正确！");
    layout->addWidget(hint);
    layout->addWidget(pages, 1);
    return parameters;
}

}  // namespace bms
