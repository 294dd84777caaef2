/*
 * Builds the widget tree of page "BIC" as two scrolled tabs. The first holds the chain parameter
 * groups plus three rows that have no frames. The second holds the address group, the sensor
 * channel group and a hidden calibration button. Each control gets an object name, and BicSettings
 * looks controls up by these names, so names here must match those used there.
 */
#include "params/bic_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "params/bic_channels.h"
#include "params/bic_registers.h"
#include "params/parameter_layout.h"

namespace bms {
namespace {

// Same columns as the parameter rows.
using namespace grid_column;

// Top alignment keeps the widgets at the top instead of spreading them over the page height.
QVBoxLayout* columnOf(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

// Tag, edit box and save button are optional: the firmware version row has no edit box or save
// button, and the count rows have no tag.
void addRegisterRow(QGridLayout* grid, int line, const BicRegisterRow& row) {
    if (row.tag) grid->addWidget(new QLabel(QString::fromUtf8(row.tag)), line, Tag);
    grid->addWidget(makeLabel(row.captionLabel, row.caption), line, Caption);
    grid->addWidget(valueLabel(row.value), line, Value);
    grid->addWidget(rowButton(row.read, "读取"), line, Read);
    QLineEdit* edit = row.edit ? rowEdit(row.edit) : nullptr;
    QPushButton* save = row.save ? rowButton(row.save, "保存") : nullptr;
    if (edit) grid->addWidget(edit, line, Editor);
    if (save) grid->addWidget(save, line, Save);
    saveOnEnter(edit, save);
}

// The three rows after the installed count have no frames of their own.
struct UnavailableRow {
    const char* captionLabel;
    const char* caption;
    const char* value;
    const char* read;
    const char* edit;
    const char* save;
};

constexpr UnavailableRow kUnavailableRows[] = {
    {"BIC检测周期标记标签", "BIC检测周期（次）", "BIC检测周期显示标签", "读BIC检测周期按钮",
     "BIC检测周期设定编辑框", "保存BIC检测周期按钮"},
    {"BIC检测周期标记标签1", "BIC断线故障压差", "BIC检测周期显示标签1", "读BIC检测周期按钮1",
     "BIC检测周期设定编辑框1", "保存BIC检测周期按钮1"},
    {"BIC检测周期标记标签2", "BIC断线预警压差", "BIC检测周期显示标签2", "读BIC检测周期按钮2",
     "BIC检测周期设定编辑框2", "保存BIC检测周期按钮2"},
};

QWidget* buildAllBicsPage() {
    auto* connection = parameterGroup("BIC连接设定分组框", "BIC连接设定", bicChainRows());
    // Assumes parameterGroup gave the group a QGridLayout. Using rowCount as the next line appends
    // the frameless rows below the rows already there.
    auto* grid = static_cast<QGridLayout*>(connection->layout());
    for (const UnavailableRow& row : kUnavailableRows)
        addUnavailableRow(grid, grid->rowCount(), "*", row.captionLabel, row.caption, row.value,
                          row.read, row.edit, row.save);

    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(connection);
    column->addWidget(parameterGroup("热敏电阻类型设定分组框", "热敏电阻类型设定", bicChainRows()));
    return content;
}

QGroupBox* buildAddressGroup() {
    auto* group = makeGroup("BIC地址设定分组框", "地址");
    QGridLayout* grid = parameterGrid(group);
    addRegisterRow(grid, 0, kFirmwareVersion);
    addRegisterRow(grid, 1, kBicAddress);
    return group;
}

// Column numbers, the reported states above the boxes to save, then the buttons.
QWidget* buildMaskSection(const MaskControls& mask) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeLabel(mask.captionLabel, mask.caption));
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(2);
    // Columns start at 1 so the grid column equals the channel number. Row 0 holds the numbers,
    // row 1 the reported states and row 2 the boxes to save. Boxes are named prefix plus channel,
    // e.g. the 16th voltage write box is "电压通道写入选择框16".
    for (int channel = 1; channel <= mask.channels.boxes; ++channel) {
        auto* number = new QLabel(QString::number(channel));
        number->setAlignment(Qt::AlignCenter);
        boxes->addWidget(number, 0, channel);
        const QByteArray state = channelBoxName(mask.channels.stateBox, channel).toUtf8();
        const QByteArray write = channelBoxName(mask.channels.writeBox, channel).toUtf8();
        boxes->addWidget(makeCheck(state.constData(), ""), 1, channel, Qt::AlignCenter);
        boxes->addWidget(makeCheck(write.constData(), ""), 2, channel, Qt::AlignCenter);
    }
    // An empty stretching column after the last box keeps the boxes packed to the left.
    boxes->setColumnStretch(mask.channels.boxes + 1, 1);
    column->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rowButton(mask.allButton, "All"));
    buttons->addWidget(rowButton(mask.read, "读取"));
    buttons->addWidget(makeButton(mask.copy, "复制状态"));  // as wide as its caption
    buttons->addWidget(rowButton(mask.save, "保存"));
    // The status label takes the stretch, so the buttons keep their natural size.
    buttons->addWidget(valueLabel(mask.status), 1);
    column->addLayout(buttons);
    return section;
}

QGroupBox* buildChannelGroup() {
    auto* group = makeGroup("BIC传感器通道设置分组框", "传感器通道");
    auto* target = new QHBoxLayout;
    target->addWidget(makeCheck("指定BIC地址选择框", "指定BIC地址"));
    auto* addressCaption = makeLabel("指定BIC地址标题标签", "地址：");
    auto* address = makeEdit("指定BIC地址编辑框");
    address->setFixedWidth(60);
    // Shown while the box is ticked, which it is not at start.
    addressCaption->hide();
    address->hide();
    target->addWidget(addressCaption);
    target->addWidget(address);
    target->addStretch(1);

    // Tab 0 holds the count registers and tab 1 the two mask sections.
    auto* methods = makeTabs("BIC传感器通道设置方法选择夹", {"方法1", "方法2"});
    QGridLayout* counts = parameterGrid(page(methods, 0));
    int line = 0;
    for (const BicRegisterRow& row : kCountRegisters) addRegisterRow(counts, line++, row);
    // The stretch row after the last register row keeps the rows at the top of the tab.
    counts->setRowStretch(line, 1);
    auto* masks = columnOf(page(methods, 1));
    for (const MaskControls* mask : {&kVoltageMask, &kTemperatureMask})
        masks->addWidget(buildMaskSection(*mask));

    auto* column = columnOf(group);
    column->addLayout(target);
    column->addWidget(methods);
    return group;
}

QWidget* buildEachBicPage() {
    auto* calibrate = makeButton("BIC校准按钮", "BIC校准");
    calibrate->hide();  // shown in factory mode only
    auto* content = new QWidget;
    auto* column = columnOf(content);
    column->addWidget(buildAddressGroup());
    column->addWidget(buildChannelGroup());
    column->addWidget(calibrate, 0, Qt::AlignLeft);
    return content;
}

}  // namespace

void buildBicPage(QWidget* page) {
    // Index 0 is "所有BIC" and index 1 is "每个BIC", matching the order of the captions.
    auto* sections = makeTabs("BIC分项设置选择夹", {"所有BIC", "每个BIC"});
    fillScrolled(sections, 0, buildAllBicsPage());
    fillScrolled(sections, 1, buildEachBicPage());
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(sections);
}

}  // namespace bms
