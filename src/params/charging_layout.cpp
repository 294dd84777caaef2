/*
 * Builds the widgets of the GB/T charging page: a group holding a wrapped title and a tab widget
 * with four inner pages. The first three tabs each get the rows of `chargingRows()` whose
 * `place.group` equals the tab's title. Each of those tabs also gets the readings and commands
 * that are not parameter rows. The fourth tab holds a read-only text box. ChargingModule looks up
 * several of these controls by the same name strings, such as the reset status label and the
 * calibration current label, so a name changed here must change there too.
 */
#include "params/charging_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cstring>

#include "controls/widgets.h"
#include "params/calibration_channels.h"
#include "params/calibration_layout.h"
#include "params/charging_module.h"
#include "params/parameter_layout.h"

namespace bms {
namespace {

// Same columns as the parameter rows.
using namespace grid_column;

// The rows of the engine's table that stand on one inner page, from line `line` on.
int addRows(QGridLayout* grid, int line, const char* page) {
    for (const ParameterRow& row : chargingRows())
        if (std::strcmp(row.place.group, page) == 0) addParameterRow(grid, line++, row);
    return line;
}

// A reading that is not a parameter row: caption, value, unit and its read button.
void addReading(QGridLayout* grid, int line, const char* captionLabel, const char* caption,
                const ChargingReading& reading) {
    grid->addWidget(makeLabel(captionLabel, caption), line, Caption);
    grid->addWidget(valueLabel(reading.label), line, Value);
    // `unit` is nullptr for the pause state, so that row leaves the Unit column empty.
    if (reading.unit) grid->addWidget(new QLabel(QString::fromUtf8(reading.unit)), line, Unit);
    grid->addWidget(rowButton(reading.button, "读取"), line, Read);
}

QWidget* buildBasicPage() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop);
    auto* rows = new QWidget;
    // The rows sit in a grid of their own inside `rows`, so the calibration group below them spans
    // the full column width instead of the grid's columns.
    addRows(parameterGrid(rows), 0, "基础设置");
    column->addWidget(rows);

    QGroupBox* port = buildCurrentCalibrationGroup(kPortCurrent, nullptr);
    // The port's present current, read with the running page's request.
    auto* live = new QHBoxLayout;
    // ChargingModule fills this label from each 09A1FA33 answer, whichever of the two port current
    // buttons asked.
    live->addWidget(valueLabel("独立的直流充电口电流检测标定界面_实时电流值显示标签"));
    live->addWidget(new QLabel(QStringLiteral("A")));
    live->addWidget(rowButton("读直流充电口独立电流检测标定界面_实时电流值按钮", "读取"));
    live->addStretch(1);
    // Index 0 puts the live current line above the group's own contents; the cast relies on the
    // group's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(port->layout())->insertLayout(0, live);
    column->addWidget(port);
    return content;
}

// A label that mirrors a live pack value from the summary telemetry, with its caption.
struct LiveValue {
    const char* title;
    const char* caption;
    const char* value;
};

constexpr LiveValue kLiveValues[] = {
    {"充电插座温度预警值标记标签8", "电池组当前电压", "直流充电界面BMS当前电压显示值标签"},
    {"充电插座温度预警值标记标签9", "电池组当前电流", "直流充电界面BMS当前电流显示值标签"},
    {"充电插座温度预警值标记标签10", "电池组当前功率", "直流充电界面电池组当前功率显示值标签"},
};

QWidget* buildRunningPage() {
    auto* content = new QWidget;
    QGridLayout* grid = parameterGrid(content);
    int line = addRows(grid, 0, "运行信息");
    for (const LiveValue& entry : kLiveValues) {
        grid->addWidget(makeLabel(entry.title, entry.caption), line, Caption);
        grid->addWidget(valueLabel(entry.value), line++, Value);
    }
    addReading(grid, line++, "直流充电口电流检测值标记标签", "直流充电口电流检测值",
               kPortCurrentReading);
    addReading(grid, line++, "直流充电插座温度值标记标签", "直流充电插座温度值",
               kSocketTemperatureReading);
    auto* reset = makeButton("复位充电故障状态按钮", "复位充电故障状态");
    // The reset button sits in the Caption column, and its status label spans one row and three
    // columns starting at Value.
    grid->addWidget(reset, line, Caption, Qt::AlignLeft);
    grid->addWidget(valueLabel("复位充电故障状态显示标签"), line++, Value, 1, 3);
    // Stretching the empty line after the last one keeps the rows packed at the top of the scroll
    // area.
    grid->setRowStretch(line, 1);
    return content;
}

QWidget* buildChargerPage() {
    auto* content = new QWidget;
    QGridLayout* grid = parameterGrid(content);
    int line = addRows(grid, 0, "充电机信息");
    // Named beyond the form, so that the caption table reaches it.
    addReading(grid, line++, "充电机报告当前暂停状态标记标签", "充电机报告当前暂停状态",
               kPauseStateReading);
    auto* commands = new QHBoxLayout;
    commands->addWidget(rowButton("控制充电机暂停充电按钮", "暂停"));
    commands->addWidget(rowButton("控制充电机继续充电按钮", "继续"));
    commands->addStretch(1);
    grid->addLayout(commands, line++, Caption, 1, 3);
    grid->setRowStretch(line, 1);
    return content;
}

}  // namespace

void buildChargingPage(QWidget* page) {
    auto* group = makeGroup("分组框13", "GB/T");
    auto* title = makeLabel("国标充电设置页面标题标签",
                            "需配套安装代号为N4162的控制模块。该模块可兼容《GB/T "
                            "27930-2015》标准中的通信协议部分（中国的电动汽车充电技术标准）。");
    title->setWordWrap(true);
    auto* items =
        makeTabs("国标充电设置项目选择夹", {"基础设置", "运行信息", "充电机信息", "重要声明"});
    // The indexes follow the titles passed to `makeTabs`, so reordering that list means reordering
    // these calls.
    fillScrolled(items, 0, buildBasicPage());
    fillScrolled(items, 1, buildRunningPage());
    fillScrolled(items, 2, buildChargerPage());
    auto* statement = named<QPlainTextEdit>("编辑框2", QStringLiteral("*"));
    statement->setReadOnly(true);
    (new QVBoxLayout(items->widget(3)))->addWidget(statement);

    auto* column = new QVBoxLayout(group);
    column->addWidget(title);
    column->addWidget(items, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(group);
}

}  // namespace bms
