#include "monitor/summary_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "monitor/fault_page.h"

namespace bms {
namespace {

// A unit the form does not name: nothing addresses it and it reads the same in both
// languages.
QLabel* unnamedLabel(const char* caption) {
    return makeLabel("", caption);
}

// One row of page "运行信息": caption, value label and what stands beside the value.
struct ValueRow {
    const char* title;
    const char* caption;
    const char* value;
    const char* side;  // a second value label, or nullptr
    const char* unit;  // unit text, or nullptr
};

constexpr ValueRow kValueRows[] = {
    {"充电控制标记标签", "充电接受能力", "充电控制标签", "最高充电电压标签", nullptr},
    {"放电控制标记标签", "放电输出能力", "放电控制标签", "最低放电电压标签", nullptr},
    {"总电压标记标签", "总电压", "总电压标签", nullptr, nullptr},
    {"电流标记标签", "电流", "电流标签", nullptr, nullptr},
    {"功率标记标签", "功率", "功率标签", nullptr, nullptr},
    {"最高单体电压标记标签", "最高单体电压", "最高单体电压标签", nullptr, nullptr},
    {"最低单体电压标记标签", "最低单体电压", "最低单体电压标签", nullptr, nullptr},
    {"最高单体温度标记标签", "最高单体温度", "最高单体温度标签", nullptr, "℃"},
    {"最低单体温度标记标签", "最低单体温度", "最低单体温度标签", nullptr, "℃"},
    {"管理器主机温度标记标签", "管理器主机温度", "管理器主机温度标签", nullptr, "℃"},
    {"最高BIC温度标记标签", "最高BIC电路板温度", "最高BIC温度显示标签", nullptr, "℃"},
    {"最低BIC温度标记标签", "最低BIC电路板温度", "最低BIC温度显示标签", nullptr, "℃"},
    {"低压供电12V值标记标签", "12V供电电源", "低压供电12V值显示标签", nullptr, nullptr},
    // Named beyond the form, so that the caption table reaches them.
    {"对外报告充电剩余容量标记标签", "对外报告充电剩余容量", "对外报告充电剩余容量显示标签",
     nullptr, "kWh"},
    {"对外报告放电剩余容量标记标签", "对外报告放电剩余容量", "对外报告放电剩余容量显示标签",
     nullptr, "kWh"},
};

// Main contactor state and the lamp that flashes on each complete summary set.
QLayout* statusRow() {
    auto* contactor = makeGroup("主接触器标记框", "主接触器");
    auto* contactorLayout = new QHBoxLayout(contactor);
    contactorLayout->addWidget(makeLabel("分压继电器指示灯", "*"));

    auto* row = new QHBoxLayout;
    row->addWidget(contactor);
    row->addStretch(1);
    row->addWidget(makeLamp("运行信息指示灯"), 0, Qt::AlignTop);
    return row;
}

// One row of page "附加信息"; the read button of a block stands beside its first row and
// spans the rows it fills.
struct ReadRow {
    const char* title;
    const char* caption;
    const char* value;
    const char* button;  // on the first row of a block only
    int buttonSpan;
};

constexpr ReadRow kReadRows[] = {
    {"最高单体电压位置标题标签", "最高单体电压位置", "最高单体电压位置显示标签",
     "读最高最低电压温度所在位置按钮", 4},
    {"最低单体电压位置标题标签", "最低单体电压位置", "最低单体电压位置显示标签", nullptr, 0},
    {"最高温度点位置标题标签", "最高温度点位置", "最高温度点位置显示标签", nullptr, 0},
    {"最低温度点位置标题标签", "最低温度点位置", "最低温度点位置显示标签", nullptr, 0},
    {"最高温度的BIC电路板标题标签", "最高温度的BIC电路板", "最高温度的BIC电路板显示标签",
     "读最高最低BIC温度位置按钮", 2},
    {"最低温度的BIC电路板标题标签", "最低温度的BIC电路板", "最低温度的BIC电路板显示标签", nullptr,
     0},
    {"剩余电量标记标签", "剩余电量", "剩余电量显示标签", "读剩余KWH按钮", 1},
    {"BMC固件版本标题", "BMC固件版本", "BMC主机版本显示", "读BMC主机版本按钮", 1},
};

}  // namespace

void buildRunningInfoPage(QWidget* page) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);  // the page fits the main window's default height
    int row = 0;
    for (const ValueRow& entry : kValueRows) {
        grid->addWidget(makeLabel(entry.title, entry.caption), row, 0);
        grid->addWidget(makeLabel(entry.value, "*"), row, 1);
        if (entry.side) grid->addWidget(makeLabel(entry.side, "*"), row, 2);
        if (entry.unit) grid->addWidget(unnamedLabel(entry.unit), row, 2);
        ++row;
    }

    grid->addWidget(makeLabel("预计电量标记标签", "预计电量"), row, 0);
    grid->addWidget(makeLabel("电量标签", "*"), row, 1);
    auto* charge = named<QProgressBar>("电量进度条");
    charge->setRange(0, 100);
    charge->setValue(0);
    grid->addWidget(charge, row, 2);
    ++row;

    grid->addWidget(makeLabel("充放电预计时间标签", "*"), row, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(statusRow());
    layout->addLayout(grid);
    layout->addWidget(buildFaultPanel());
    layout->addStretch(1);
}

void buildAppendInfoPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const ReadRow& entry : kReadRows) {
        grid->addWidget(makeLabel(entry.title, entry.caption), row, 0);
        grid->addWidget(makeLabel(entry.value, "*"), row, 1);
        if (entry.button)
            grid->addWidget(makeButton(entry.button, "读取"), row, 2, entry.buttonSpan, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
}

}  // namespace bms
