// Page "参数设置" of the DC meter window: identity and report settings, the measuring ranges
// and the zero offsets of both channels, all behind the fixed settings identifier.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "modules/dc_meter_window.h"
#include "modules/register_engine.h"
#include "modules/register_form.h"

namespace bms {
namespace {

using namespace dc_meter;

const QString kZeroWord = QStringLiteral("00000000");

// The step of the increase and decrease buttons, by combo item.
constexpr float kSteps[] = {0.0001f, 0.001f, 0.01f, 0.1f};

// Divider resistors in kilo-ohm by range item ("100V", "200V", "400V"); the extension adds
// its resistor to the largest.
constexpr double kRangeBases[] = {200, 400, 800};
constexpr double kExtensionBase = 800;
constexpr double kMinExtensionResistor = 0;
// The current sensor's output in A/mV, as the current range register takes it.
constexpr InputRule kSensorOutput = rule::above(0.0000001);

constexpr const char* kVoltageRangeCombo = "电压量程选择组合框";
constexpr const char* kExtensionResistor = "电压量程扩展电阻值编辑框";
constexpr const char* kSensorOutputEdit = "电流传感器输出值编辑框";
constexpr const char* kSensorOutputCaption = "传感器输出值标记";

// The two channels' calibration controls share one shape.
struct ChannelControls {
    const char* outer;
    const char* outerCaption;
    const char* rangeGroup;
    const char* zeroGroup;
    int rangeTag;
    int zeroTag;
    const char* increase;
    const char* stepCombo;
    const char* decrease;
    const char* live;
    const char* automatic;
    const char* reset;
};

constexpr ChannelControls kVoltage{"分组框1",
                                   "电压检测",
                                   "分组框5",
                                   "分组框6",
                                   VoltageRange,
                                   VoltageZero,
                                   "加大电压量程按钮",
                                   "电压量程增减幅度选择组合框",
                                   "减小电压量程按钮",
                                   "微调界面实时电压标签",
                                   "自动校准电压零点按钮",
                                   "复位电压零点校准按钮"};
constexpr ChannelControls kCurrent{"分组框2",
                                   "电流检测",
                                   "分组框7",
                                   "分组框8",
                                   CurrentRange,
                                   CurrentZero,
                                   "加大电流量程按钮",
                                   "电流量程增减幅度选择组合框",
                                   "减小电流量程按钮",
                                   "微调界面实时电流标签",
                                   "自动校准电流零点按钮",
                                   "复位电流零点校准按钮"};

const RegisterRow& rowWithTag(int tag) {
    for (const RegisterRow& row : registers())
        if (row.tag == tag) return row;
    qFatal("no DC meter register with tag %d", tag);
}

QComboBox* unselectedCombo(const char* name, std::initializer_list<const char*> items) {
    QComboBox* combo = makeCombo(name, items);
    combo->setCurrentIndex(-1);
    return combo;
}

// Range: value, read, increase / step / decrease, the live reading, then the channel's own
// range inputs (passed in). Zero: value, read, automatic, manual value and save, reset.
QWidget* channelGroup(const ChannelControls& c, QLayout* rangeInputs) {
    const RegisterRow& range = rowWithTag(c.rangeTag);
    const RegisterRow& zero = rowWithTag(c.zeroTag);

    auto* rangeBox = makeGroup(c.rangeGroup, "");
    auto* rangeGrid = new QGridLayout(rangeBox);
    rangeGrid->addWidget(makeLabel(range.title, range.titleCaption), 0, 0);
    rangeGrid->addWidget(makeLabel(range.valueLabel, "*"), 0, 1);
    rangeGrid->addWidget(makeButton(range.readButton, "Read"), 0, 2);
    rangeGrid->addWidget(makeButton(c.increase, "加大"), 1, 0);
    rangeGrid->addWidget(unselectedCombo(c.stepCombo, {"0.01%", "0.1%", "1%", "10%"}), 1, 1);
    rangeGrid->addWidget(makeButton(c.decrease, "减小"), 1, 2);
    rangeGrid->addWidget(makeLabel(c.live, ""), 2, 0, 1, 3);
    rangeGrid->addLayout(rangeInputs, 3, 0, 1, 3);

    auto* zeroBox = makeGroup(c.zeroGroup, "");
    auto* zeroGrid = new QGridLayout(zeroBox);
    zeroGrid->addWidget(makeLabel(zero.title, zero.titleCaption), 0, 0);
    zeroGrid->addWidget(makeLabel(zero.valueLabel, "*"), 0, 1);
    zeroGrid->addWidget(makeButton(zero.readButton, "Read"), 0, 2);
    zeroGrid->addWidget(makeButton(c.automatic, "自动"), 1, 0);
    zeroGrid->addWidget(makeEdit(zero.editor, zero.editorText), 1, 1);
    zeroGrid->addWidget(makeButton(zero.saveButton, "手动"), 1, 2);
    zeroGrid->addWidget(makeButton(c.reset, "复位"), 1, 3);

    auto* outer = makeGroup(c.outer, c.outerCaption);
    auto* layout = new QVBoxLayout(outer);
    layout->addWidget(rangeBox);
    layout->addWidget(zeroBox);
    return outer;
}

QLayout* voltageRangeInputs() {
    auto* row = new QHBoxLayout;
    row->addWidget(unselectedCombo(kVoltageRangeCombo, {"100V", "200V", "400V"}));
    row->addWidget(makeCheck("电压量程扩展功能选择框", "扩展"));
    auto* resistor = makeEdit(kExtensionResistor, "1");
    resistor->setEnabled(false);
    row->addWidget(resistor);
    row->addWidget(makeLabel("标签3", "Kohm"));
    row->addWidget(makeButton("保存电压量程选择按钮", "Save"));
    return row;
}

QLayout* currentRangeInputs() {
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(kSensorOutputCaption, "传感器输出值"));
    row->addWidget(makeEdit(kSensorOutputEdit));
    row->addWidget(makeLabel("标签23", "A/mV"));
    row->addWidget(makeButton("保存电流量程按钮", "Save"));
    return row;
}

// What the range saves and steps accept, from the tables and rules they use.
void describeSettingsEditors(const ControlIndex& c, Language language) {
    const AcceptedInput steps{.form = AcceptedInput::Form::Item, .count = int(std::size(kSteps))};
    setInputHint(c.widget(QString::fromUtf8(kVoltage.stepCombo)), steps, language);
    setInputHint(c.widget(QString::fromUtf8(kCurrent.stepCombo)), steps, language);
    setInputHint(c.widget(QString::fromUtf8(kVoltageRangeCombo)),
                 {.form = AcceptedInput::Form::Item, .count = int(std::size(kRangeBases))},
                 language);
    setInputHint(
        c.widget(QString::fromUtf8(kExtensionResistor)),
        {.form = AcceptedInput::Form::Decimal, .low = kMinExtensionResistor, .unit = "Kohm"},
        language);
    setInputHint(c.widget(QString::fromUtf8(kSensorOutputEdit)),
                 acceptedInput(kSensorOutput, ValueKind::Single, "A/mV"), language);
}

}  // namespace

QWidget* DcMeterWindow::buildSettingsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(
        registerGroup("分组框3", "基础设置", registers(),
                      {"固件版本值显示标签", "模块ID数值显示标签", "报告数据周期数值显示标签"}),
        0, 0, 1, 2);
    layout->addWidget(channelGroup(kVoltage, voltageRangeInputs()), 1, 0);
    layout->addWidget(channelGroup(kCurrent, currentRangeInputs()), 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

void DcMeterWindow::connectSettingsPage() {
    const ControlIndex& c = *controls_;
    describeSettingsEditors(c, displayLanguage(main_.controls()));
    for (const ChannelControls* channel : {&kVoltage, &kCurrent}) {
        auto* step = c.get<QComboBox>(channel->stepCombo);
        const int rangeTag = channel->rangeTag;
        const int zeroTag = channel->zeroTag;
        connect(c.get<QPushButton>(channel->increase), &QPushButton::clicked, this,
                [this, rangeTag, step] { stepRange(rangeTag, step, +1); });
        connect(c.get<QPushButton>(channel->decrease), &QPushButton::clicked, this,
                [this, rangeTag, step] { stepRange(rangeTag, step, -1); });
        connect(c.get<QPushButton>(channel->automatic), &QPushButton::clicked, this,
                [this, zeroTag] { automaticZero(zeroTag); });
        connect(c.get<QPushButton>(channel->reset), &QPushButton::clicked, this,
                [this, zeroTag] { resetZero(zeroTag); });
    }
    connect(c.get<QPushButton>("保存电压量程选择按钮"), &QPushButton::clicked, this,
            &DcMeterWindow::saveVoltageRange);
    connect(c.get<QPushButton>("保存电流量程按钮"), &QPushButton::clicked, this,
            &DcMeterWindow::saveCurrentRange);
    connect(c.get<QCheckBox>("电压量程扩展功能选择框"), &QCheckBox::clicked, this,
            &DcMeterWindow::extensionToggled);
}

void DcMeterWindow::extensionToggled(bool checked) {
    auto* range = controls_->get<QComboBox>(kVoltageRangeCombo);
    controls_->get<QLineEdit>(kExtensionResistor)->setEnabled(checked);
    range->setEnabled(!checked);
    if (checked) range->setCurrentIndex(2);
}

// The ratio of the input divider, (base + 10) / 10, after resetting the zero offset that
// belonged to the old range.
void DcMeterWindow::saveVoltageRange() {
    const bool extended = controls_->get<QCheckBox>("电压量程扩展功能选择框")->isChecked();
    const int item = controls_->get<QComboBox>(kVoltageRangeCombo)->currentIndex();
    const QString resistor = controls_->get<QLineEdit>(kExtensionResistor)->text();
    const bool resistorValid =
        isFiniteDecimal(resistor) && parseReal(resistor) >= kMinExtensionResistor;
    const RegisterRow& range = rowWithTag(VoltageRange);
    if (extended ? !resistorValid : (item < 0 || item >= int(std::size(kRangeBases)))) {
        refuse(range.title, controls_->widget(QString::fromUtf8(extended ? kExtensionResistor
                                                                         : kVoltageRangeCombo)));
        return;
    }
    const double base = extended ? parseReal(resistor) + kExtensionBase : kRangeBases[item];
    const auto ratio = float((base + 10) / 10);
    resetZero(VoltageZero);
    state_.voltageRangeKnown = false;
    writeComputed(range, floatToHex8(numberToText(ratio)));
}

void DcMeterWindow::saveCurrentRange() {
    auto* output = controls_->get<QLineEdit>(kSensorOutputEdit);
    const std::optional<QString> word = encodeInput(kSensorOutput, ValueKind::Single, output);
    if (!word) {
        refuse(kSensorOutputCaption, output);
        return;
    }
    resetZero(CurrentZero);
    state_.currentRangeKnown = false;
    writeComputed(rowWithTag(CurrentRange), *word);
}

// Steps the range register from its last decoded value; without one there is nothing to step.
// The stored value follows only a step that goes out, or the next step would build on a value
// the meter never got.
void DcMeterWindow::stepRange(int tag, QComboBox* step, int sign) {
    const bool voltage = tag == VoltageRange;
    const int item = step->currentIndex();
    if (item < 0 || item >= int(std::size(kSteps))) {
        refuse(rowWithTag(tag).title, step);
        return;
    }
    if (!(voltage ? state_.voltageRangeKnown : state_.currentRangeKnown) ||
        !main_.gateway().connectionOpen()) {
        engine_->raiseError();
        return;
    }
    float& raw = voltage ? state_.voltageRangeRaw : state_.currentRangeRaw;
    raw = raw + float(sign) * raw * kSteps[item];
    writeComputed(rowWithTag(tag), floatToHex8(numberToText(raw)));
}

// Moves the zero offset so that the latest reading becomes zero: new offset = shown offset -
// reading. Needs a fresh reading and an offset read back as a number.
// The offset is the settings page's reading less the live reading of the selected meter, so both
// must be the same meter: the settings page must have read that meter's own module id.
void DcMeterWindow::automaticZero(int zeroTag) {
    const bool voltage = zeroTag == VoltageZero;
    const RegisterRow& zero = rowWithTag(zeroTag);
    const QString shown = engine_->label(zero)->text();
    const bool sameMeter = controls_->get<QLabel>("模块ID数值显示标签")->text() ==
                           QString::number(engine_->moduleNumber());
    if ((voltage ? voltageAge_ : currentAge_) > kFreshReadingSeconds || !isFiniteDecimal(shown) ||
        !sameMeter) {
        engine_->raiseError();
        return;
    }
    const double offset =
        parseReal(shown) - double(voltage ? state_.lastVoltage : state_.lastCurrent);
    writeComputed(zero, floatToHex8(numberToText(offset)));
}

// The error notice names the field by its caption and says what `editor` accepts.
void DcMeterWindow::refuse(const char* captionLabel, const QWidget* editor) {
    main_.errors().raise(refusalDetail(controls_->get<QLabel>(captionLabel)->text(), editor,
                                       displayLanguage(main_.controls())));
}

void DcMeterWindow::resetZero(int zeroTag) {
    writeComputed(rowWithTag(zeroTag), kZeroWord);
}

// A write the page computed is recorded with the value it sends, as the row shows values, not
// with the text of an edit box that did not make it.
void DcMeterWindow::writeComputed(const RegisterRow& row, const QString& word2) {
    engine_->write(row, word2, engine_->shownValue(row, word2));
}

}  // namespace bms
