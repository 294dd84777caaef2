/*
 * Builds the calibration group boxes of the three measuring channels. The object names given here
 * are the ones calibration.cpp looks its widgets up by, so the two must stay in step. Each group
 * stacks an optional live-value label, a method 1 line, a method 2 step line and a grid of the
 * engine's rows for that group. The current groups also put the zero-point buttons and edit on the
 * last line of that grid.
 */
#include "params/calibration_layout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

#include "controls/widgets.h"
#include "params/calibration_channels.h"
#include "params/parameter_layout.h"

namespace bms {
namespace {

QLabel* unitLabel(const char* unit) {
    return new QLabel(QString::fromUtf8(unit));
}

// The combo is not editable and starts on item 0, so its current index is always a valid item. A
// click on calibrate or a step before any choice uses the first item (50 mV, or 0.01 %).
QComboBox* listOf(const char* name, std::initializer_list<const char*> items) {
    auto* combo = makeCombo(name, items);
    combo->setEditable(false);
    combo->setCurrentIndex(0);
    return combo;
}

// The step items go in kStepItems order because calibration_math maps the combo index to kSteps by
// position: index 0 is 0.0001, and index 3 is 0.1.
QHBoxLayout* stepLine(const char* methodLabel, const char* caption, const StepControls& step) {
    auto* line = new QHBoxLayout;
    line->addWidget(makeLabel(methodLabel, caption));
    line->addWidget(
        listOf(step.combo, {kStepItems[0], kStepItems[1], kStepItems[2], kStepItems[3]}));
    line->addWidget(rowButton(step.increase, "加大"));
    line->addWidget(rowButton(step.decrease, "减小"));
    line->addStretch(1);
    return line;
}

// The rows of the channel's group box in the engine's tables (range, zero point).
QGridLayout* channelRows(const char* group) {
    // Rows keep the order calibrationRows lists them in. The voltage group gets only its range
    // row; each current group gets its range row and then its zero row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const ParameterRow& row : calibrationRows())
        if (std::strcmp(row.place.group, group) == 0) addParameterRow(grid, line++, row);
    return grid;
}

QVBoxLayout* groupColumn(QGroupBox* group, const char* liveValue) {
    auto* column = new QVBoxLayout(group);
    // With a null `liveValue` no mirror label is added; otherwise the label starts showing "*".
    if (liveValue) column->addWidget(makeLabel(liveValue, "*"));
    return column;
}

}  // namespace

QGroupBox* buildVoltageCalibrationGroup(const char* liveValue) {
    auto* group = makeGroup("总电压检测标定分组框", "总电压检测标定");
    auto* column = groupColumn(group, liveValue);
    column->addWidget(makeLabel("总电压检测标定方式1标签", "方式1：设置分压电阻比例"));
    auto* resistors = new QHBoxLayout;
    resistors->addWidget(makeLabel("扩展电阻标记", "扩展电阻"));
    // The external resistor gets no unit caption of its own because the "扩展电阻标记" label before it
    // captions it, and calibration.cpp quotes that label in a refusal. Ra and Rb use the fixed
    // captions calibration.cpp also uses. The start texts 800 and 10 equal the values restored
    // when the lock box is unticked.
    const struct {
        const char* caption;
        const char* edit;
        const char* text;
    } kResistors[] = {{nullptr, "扩展电阻编辑框", "0"},
                      {"Ra", "内置电阻RA编辑框", "800"},
                      {"Rb", "内置电阻RB编辑框", "10"}};
    for (const auto& resistor : kResistors) {
        if (resistor.caption) resistors->addWidget(unitLabel(resistor.caption));
        auto* edit = makeEdit(resistor.edit, resistor.text);
        edit->setFixedWidth(70);
        resistors->addWidget(edit);
        resistors->addWidget(unitLabel("kΩ"));
    }
    resistors->addWidget(makeCheck("修改内置分压电阻选择框", "更改内置电阻"));
    resistors->addWidget(makeButton("总电压检测标定按钮", "标定"));
    resistors->addStretch(1);
    column->addLayout(resistors);
    column->addLayout(stepLine("总电压检测标定方式2标签", "方式2：步进微调", kVoltageStep));
    column->addLayout(channelRows("总电压检测标定分组框"));
    return group;
}

QGroupBox* buildCurrentCalibrationGroup(const CurrentChannel& channel, const char* liveValue) {
    auto* group = makeGroup(channel.group, channel.groupCaption);
    auto* column = groupColumn(group, liveValue);
    column->addWidget(makeLabel(channel.methodOneLabel, "方式1：标定传感器"));
    auto* sensor = new QHBoxLayout;
    sensor->addWidget(makeLabel(channel.fullScaleCaptionLabel, channel.fullScaleCaption));
    sensor->addWidget(
        listOf(channel.fullScaleCombo,
               {channel.fullScaleItems[0], channel.fullScaleItems[1], channel.fullScaleItems[2]}));
    sensor->addWidget(makeLabel(channel.sensitivityCaptionLabel, "传感器输出值"));
    auto* sensitivity = makeEdit(channel.sensitivity);
    sensitivity->setFixedWidth(70);
    sensor->addWidget(sensitivity);
    sensor->addWidget(unitLabel("A/mV"));
    sensor->addWidget(makeButton(channel.calibrate, "标定"));
    sensor->addStretch(1);
    column->addLayout(sensor);
    column->addLayout(stepLine(channel.methodTwoLabel, "方式2：步进微调", channel.step));

    QGridLayout* rows = channelRows(channel.group);
    // The zero row also sets the zero point, automatically or as typed.
    const int zeroLine = rows->rowCount() - 1;
    auto* setZero = new QHBoxLayout;
    setZero->addWidget(rowButton(channel.autoZero, "自动"));
    auto* manual = makeEdit(channel.manualZeroEdit);
    manual->setFixedWidth(70);
    setZero->addWidget(manual);
    setZero->addWidget(rowButton(channel.manualZero, "手动"));
    rows->addLayout(setZero, zeroLine, 5, 1, 2);
    column->addLayout(rows);
    return group;
}

}  // namespace bms
