/*
 * Builds the cell page's layout. It stacks a browsing row, two sentences with value labels, and a
 * grid of cell voltages, balance states and sensor temperatures. Row n of the grid holds cell n
 * for every cell up to kCellsPerBic. Only rows up to kSensorsPerBic also get the sensor number and
 * temperature. The public name functions produce the object names these labels get, so other code
 * can find a cell's labels by number.
 */
#include "monitor/cell_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/widgets.h"

namespace bms {
namespace {

// The factories take the form name as UTF-8.
QLabel* numberedLabel(const QString& name, const QString& caption) {
    // The UTF-8 buffers live only until the factory call returns.
    return makeLabel(name.toUtf8().constData(), caption.toUtf8().constData());
}

// A cell's value; its room is the widest value of its column.
QLabel* cellValueLabel(const QString& name, const char* widest) {
    // The widest text reserves the label's width, for example "0.000V" for voltages, so changing
    // values keep the same room.
    return makeValueLabel(name.toUtf8().constData(), "*", {.widest = widest});
}

QPushButton* narrowButton(const char* name, const char* caption) {
    QPushButton* button = makeButton(name, caption);
    // The fixed width keeps the three one-character buttons narrow beside the stretch.
    button->setFixedWidth(32);
    return button;
}

// Tick box, "<", ">", "*" and the balance lamp.
QLayout* browsingRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(makeCheck("读取单体信息选择框", "读取单体信息"));
    row->addStretch(1);
    row->addWidget(narrowButton("上一个BIC按钮", "<"));
    row->addWidget(narrowButton("下一个BIC按钮", ">"));
    row->addWidget(narrowButton("临时查看一次被屏蔽的单体数据按钮", "*"));
    row->addWidget(makeLamp("均衡详情指示灯"));
    return row;
}

// A part of a sentence: a caption, or a value label that keeps room for `widest`.
struct SentencePart {
    const char* name;
    const char* caption;
    const char* widest = nullptr;
};

// A sentence with value labels in it: "计划读取第 n 号BIC单体信息" and its like.
QLayout* sentenceRow(std::initializer_list<SentencePart> parts) {
    auto* row = new QHBoxLayout;
    for (const SentencePart& part : parts)
        row->addWidget(part.widest
                           ? makeValueLabel(part.name, part.caption, {.widest = part.widest})
                           : makeLabel(part.name, part.caption));
    row->addStretch(1);
    return row;
}

// The enumerators are the grid column numbers 0-4, shared by the headings and the cell labels.
enum CellColumn { CellNumber, Voltage, Balance, SensorNumber, Temperature };

struct Heading {
    const char* name;
    const char* caption;
    CellColumn column;
};

constexpr Heading kHeadings[] = {
    {"单体序号标记标签", "单体", CellNumber}, {"单体电压标记标签", "电压", Voltage},
    {"平衡状态标记标签", "平衡", Balance},    {"温度传感器标记标签", "传感器", SensorNumber},
    {"温度值标记标签", "温度", Temperature},
};

QLayout* cellGrid() {
    auto* grid = new QGridLayout;
    // One pixel of vertical spacing keeps the cell rows close together.
    grid->setVerticalSpacing(1);
    for (const Heading& heading : kHeadings)
        grid->addWidget(makeLabel(heading.name, heading.caption), 0, heading.column,
                        Qt::AlignCenter);
    const auto centred = [](QLabel* label) {
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // Row 0 holds the headings, so cell n sits on row n.
    for (int cell = 1; cell <= kCellsPerBic; ++cell) {
        const QString number = QString::number(cell);
        grid->addWidget(centred(numberedLabel(cellNumberLabelName(cell), number)), cell,
                        CellNumber);
        grid->addWidget(centred(cellValueLabel(cellVoltageLabelName(cell), "0.000V")), cell,
                        Voltage);
        grid->addWidget(centred(cellValueLabel(cellBalanceLabelName(cell), "OFF")), cell, Balance);
        // Rows for cells numbered above kSensorsPerBic leave the sensor and temperature columns
        // empty.
        if (cell > kSensorsPerBic) continue;
        grid->addWidget(centred(numberedLabel(sensorNumberLabelName(cell), number)), cell,
                        SensorNumber);
        grid->addWidget(centred(cellValueLabel(sensorTemperatureLabelName(cell), "-000")), cell,
                        Temperature);
    }
    // Only the value columns stretch, while the number columns keep their natural width.
    for (const CellColumn column : {Voltage, Balance, Temperature})
        grid->setColumnStretch(column, 1);
    return grid;
}

}  // namespace

// These names must match those that other code uses to find a cell's labels. For example, cell 3's
// voltage label is "单体3电压标签".
QString cellNumberLabelName(int cell) {
    return QStringLiteral("电压编号标签%1").arg(cell);
}
QString cellVoltageLabelName(int cell) {
    return QStringLiteral("单体%1电压标签").arg(cell);
}
QString cellBalanceLabelName(int cell) {
    return QStringLiteral("单体%1平衡标签").arg(cell);
}
QString sensorNumberLabelName(int sensor) {
    return QStringLiteral("温度编号标签%1").arg(sensor);
}
QString sensorTemperatureLabelName(int sensor) {
    return QStringLiteral("温度%1标签").arg(sensor);
}

QLayout* buildCellTable() {
    auto* layout = new QVBoxLayout;
    layout->addLayout(browsingRow());
    layout->addLayout(sentenceRow({{"计划读取BIC编号标记标签1", "计划读取第"},
                                   {"计划读取的BIC编号标签", "*", "000"},
                                   {"计划读取BIC编号标记标签2", "号BIC单体信息"}}));
    layout->addLayout(sentenceRow({{"实时BIC编号标记标签1", "当前第"},
                                   {"实时返回的BIC编号标签", "*", "000"},
                                   {"实时BIC编号标记标签2", "号BIC,电路板温度"},
                                   {"实时返回的BIC电路温度标签", "*", "-000"},
                                   {"", "℃"}}));
    layout->addLayout(cellGrid());
    return layout;
}

}  // namespace bms
