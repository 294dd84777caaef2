/*
 * Builds the controls only: the lamp grid and HCM group that make up the fault panel, and the
 * retry-start group of the control page. The lamp names come from kFaultBits, so the fault lamp
 * logic finds these same controls by name.
 */
#include "monitor/fault_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/colours.h"
#include "controls/widgets.h"
#include "monitor/fault_bits.h"

namespace bms {
namespace {

// A white lamp until the first blink tick says otherwise.
QFrame* faultLamp(const char* name) {
    QFrame* lamp = makeLamp(name);
    // White is what blink paints for a clear flag.
    setFill(lamp, colour::White);
    return lamp;
}

// Columns are the bits, the rows faults ("FAU") and warnings ("WAR").
QGridLayout* lampGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    // Row 0 holds the bit captions, and rows 1 and 2 the fault and warning lamps. Column 0 holds
    // the row captions, so bit b sits in column b+1.
    grid->addWidget(makeLabel("", "FAU"), 1, 0);
    grid->addWidget(makeLabel("", "WAR"), 2, 0);
    int column = 1;
    for (const FaultBit& bit : kFaultBits) {
        grid->addWidget(makeLabel(bit.columnLabel, bit.caption), 0, column, Qt::AlignHCenter);
        grid->addWidget(faultLamp(bit.faultLamp), 1, column, Qt::AlignHCenter);
        grid->addWidget(faultLamp(bit.warningLamp), 2, column, Qt::AlignHCenter);
        ++column;
    }
    return grid;
}

// Group "分组框7": the heating and cooling module's message, heating, cooling and fault lamps.
QGroupBox* thermalGroup() {
    struct Lamp {
        const char* name;
        const char* caption;
        quint32 background;
    };
    constexpr Lamp kLamps[] = {
        {"加热和制冷模块报文指示灯", "ACT", colour::LightGrey},
        {"加热信号指示灯", "Heating", colour::Grey},
        {"制冷信号指示灯", "Cooling", colour::Grey},
        {"加热和制冷模块故障指示灯", "ERR", colour::Black},
    };
    auto* group = makeGroup("分组框7", "HCM");
    auto* layout = new QHBoxLayout(group);
    for (const Lamp& entry : kLamps) {
        // These lamps are captioned labels coloured by background, not by fill like the fault
        // lamps.
        QLabel* lamp = makeLabel(entry.name, entry.caption);
        lamp->setAlignment(Qt::AlignCenter);
        setBackground(lamp, entry.background);
        layout->addWidget(lamp);
    }
    return group;
}

}  // namespace

QWidget* buildFaultPanel() {
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lampGrid());
    // The stretch pushes the HCM group to the right edge.
    layout->addStretch(1);
    layout->addWidget(thermalGroup());
    return panel;
}

void buildControlPage(QWidget* page) {
    auto* group = makeGroup("控制退出故障状态分组框", "退出故障状态");
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeEdit("重新尝试启动确认码编辑框"), 0, 0);
    grid->addWidget(makeLabel("重新尝试启动确认码提示标签", "输入411用于确认操作"), 0, 1);
    grid->addWidget(makeButton("重新尝试启动按钮", "尝试重新启动"), 1, 0);
    grid->addWidget(makeLabel("重新尝试启动回应显示标签", "*"), 1, 1);
    // Column 1, holding the prompt and the response label, takes the spare width.
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
}

}  // namespace bms
