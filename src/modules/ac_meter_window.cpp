/*
 * Shows the AC meter module: a readings page for meter 0, two caption-only pages and a settings
 * page, all built from the tables. A RegisterEngine is created over the window's ControlIndex and
 * handles sends, replies and read-all. The router decoder from installAcMeterWindow passes frames
 * through decode to the engine. The engine calls onReply for each matched row, and tagged rows
 * there update the energies in AcMeterState or the report read-back boxes. AcMeterState is held by
 * reference, so energy values outlive the window.
 */
#include "modules/ac_meter_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <tuple>

#include "controls/control_index.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "modules/indicators.h"
#include "modules/register_engine.h"
#include "modules/register_form.h"

namespace bms {
namespace {

using namespace ac_meter;

// Word 2 of a read request. The other two are word 2 of an empty report slot and of a switched-off
// priority item.
const QString kReadValue = QStringLiteral("00000000");
const QString kEmptySlots = QStringLiteral("FFFFFFFF");
const QString kNoPriority = QStringLiteral("FF000000");
constexpr const char* kTriggerWord1 = "80000000";
constexpr const char* kReportLabel = "读写_主动上报信息状态_反馈显示标签";
constexpr const char* kPriorityCheck = "开启优先报告选择框";
constexpr const char* kPriorityLabel = "优先报告信息项数值显示标签";

// Finds the row by its value label and aborts through qFatal when no row carries that label.
const RegisterRow& rowOf(const char* valueLabel) {
    for (const RegisterRow& row : registers())
        if (row.valueLabel && std::strcmp(row.valueLabel, valueLabel) == 0) return row;
    qFatal("no AC meter register shown in %s", valueLabel);
}

}  // namespace

AcMeterWindow::AcMeterWindow(MainContext& main, AcMeterState& state, QWidget* parent)
    : QWidget(parent), main_(main), state_(state) {
    setWindowTitle(QStringLiteral("交流电能表信息"));
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildReadingsPage(), QStringLiteral("电表0"));
    // The pages for meters 1 and 2 only show a caption label.
    for (const auto& [name, caption, page] :
         {std::tuple{"标签7", "0x09A21031", "电表1"}, std::tuple{"标签8", "0x09A21032", "电表2"}}) {
        auto* other = new QWidget;
        (new QVBoxLayout(other))->addWidget(makeLabel(name, caption), 0, Qt::AlignTop);
        tabs->addTab(other, QString::fromUtf8(page));
    }
    tabs->addTab(buildSettingsPage(), QStringLiteral("设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    // Created after the pages and the bar, and used by every name lookup that follows.
    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, channels(), registers());
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    // The bar reads the page shown and says which pages it read.
    controls_->get<ReadAllBar>(kReadAllStem)->setScope(tabs);
    // Lets tagged rows (multiplier, energy, report list) get the window's own handling after the
    // engine has matched them.
    engine_->setReplyHook(
        [this](const RegisterRow& row, const CanFrame& frame) { onReply(row, frame); });
    connectControls();
}

AcMeterWindow::~AcMeterWindow() = default;

QWidget* AcMeterWindow::buildReadingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    for (const ReadingGroup& group : readingGroups()) {
        for (int i = 0; i < group.count; ++i) {
            const ReadingItem& item = group.items[i];
            grid->addWidget(makeLabel(item.title, item.caption), line + i, 0);
            grid->addWidget(makeLabel(item.value, "*"), line + i, 1);
        }
        // A group's unit label and Read button go on the group's first line.
        if (group.unit) grid->addWidget(makeLabel(group.unit, "kWh"), line, 2);
        grid->addWidget(makeButton(group.button, "Read"), line, 3);
        // Advances by the number of items shown, so the current group takes four lines.
        line += group.count;
    }
    grid->addWidget(makeLabel("标签5", "0x09A21030"), line++, 0);
    grid->addWidget(makeLabel("标签6", "当颜色闪烁，说明对应的数据正在刷新"), line++, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
    return page;
}

QWidget* AcMeterWindow::buildSettingsPage() {
    QGroupBox* basic =
        registerGroup("分组框3", "基础设置", registers(),
                      {"固件版本值显示标签", "模块ID数值显示标签", "通信周期数值显示标签",
                       "电压互感器倍率数值显示标签", "电流互感器倍率数值显示标签", kPriorityLabel});
    auto* basicGrid = static_cast<QGridLayout*>(basic->layout());
    const int priorityLine = basicGrid->rowCount() - 1;
    // The table gives the priority row no save button, so this check box and button are added here
    // and wired to savePriority.
    basicGrid->addWidget(makeCheck(kPriorityCheck, "开启"), priorityLine, UnitColumn);
    basicGrid->addWidget(makeButton("保存优先报告信息项按钮", "Save"), priorityLine, SaveColumn);

    QGroupBox* meter = registerGroup("分组框2", "DLT645-2007", registers(), {"通信波特率显示标签"});
    auto* meterGrid = static_cast<QGridLayout*>(meter->layout());
    meterGrid->addWidget(makeLabel("编号0_总有功功率标签5", "目标电表号"), 1, TitleColumn);
    meterGrid->addWidget(makeButton("按钮1", "使用通配地址"), 1, ReadColumn);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(basic);
    layout->addWidget(meter);
    layout->addWidget(buildReportGroup());
    layout->addStretch(1);
    return page;
}

QWidget* AcMeterWindow::buildReportGroup() {
    auto* group = makeGroup("分组框1", "主动上报信息");
    auto* grid = new QGridLayout(group);
    int column = 0;
    for (const ReportSlot& slot : reportSlots()) {
        grid->addWidget(makeCheck(slot.setting, slot.caption), 0, column);
        auto* readBack = makeCheck(slot.readBack, slot.readBackCaption);
        // Only onReply ticks the read-back boxes, so the user cannot change them.
        readBack->setEnabled(false);
        grid->addWidget(readBack, 1, column);
        ++column;
    }
    const char* const idle[][2] = {{"选择框2", "无功功率"},
                                   {"选择框8", "零线电流"},
                                   {"选择框3", "视在功率"},
                                   {"选择框7", "功率因数"},
                                   {"选择框9", "相角"}};
    for (int i = 0; i < int(std::size(idle)); ++i) {
        auto* box = makeCheck(idle[i][0], idle[i][1]);
        // The first two of these boxes are disabled and the other three are enabled.
        box->setEnabled(i >= 2);
        grid->addWidget(box, 2, i);
    }
    grid->addWidget(makeLabel(kReportLabel, "*"), 3, 0, 1, 2);
    grid->addWidget(makeButton("读主动报告信息项按钮", "Read"), 3, 2);
    grid->addWidget(makeButton("保存主动报告信息项按钮", "Save"), 3, 3);
    column = 0;
    for (const char* status : reportStatusLabels())
        grid->addWidget(makeLabel(status, "*"), 4, column++);
    return group;
}

void AcMeterWindow::connectControls() {
    const ControlIndex& c = *controls_;
    // `group` refers into the static table, so the reference captured by the lambda stays valid.
    for (const ReadingGroup& group : readingGroups())
        connect(c.get<QPushButton>(group.button), &QPushButton::clicked, this,
                [this, &group] { readGroup(group); });
    auto* priorityEdit = c.get<QLineEdit>("优先报告信息项设置编辑框");
    // The priority edit starts disabled and then follows user clicks on the check box. clicked is
    // not emitted when the box is set from code.
    priorityEdit->setEnabled(false);
    connect(c.get<QCheckBox>(kPriorityCheck), &QCheckBox::clicked, priorityEdit,
            &QWidget::setEnabled);
    connect(c.get<QPushButton>("保存优先报告信息项按钮"), &QPushButton::clicked, this,
            &AcMeterWindow::savePriority);
    connect(c.get<QPushButton>("读主动报告信息项按钮"), &QPushButton::clicked, this,
            &AcMeterWindow::readReportList);
    connect(c.get<QPushButton>("保存主动报告信息项按钮"), &QPushButton::clicked, this,
            &AcMeterWindow::saveReportList);
}

void AcMeterWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
}

void AcMeterWindow::onReply(const RegisterRow& row, const CanFrame& frame) {
    switch (row.tag) {
        case Multiplier:
            // One multiplier frame applies to all three energies.
            for (AcMeterState::Energy& energy : state_.energies) {
                energy.multiplier = hexToFloat(frame.word2);
                energy.multiplierSeen = true;
            }
            showEnergies();
            break;
        case Energy: {
            // The row address picks the energy: 0x34 gives (0x34 - 0x30) / 4 = 1, the reverse
            // energy.
            AcMeterState::Energy& energy = state_.energies[(row.address - kFirstEnergyAddress) / 4];
            // Word 2 read as an integer is divided by 100, so 12345 becomes 123.45.
            energy.raw = double(hexToInt(frame.word2)) / 100.0;
            energy.rawSeen = true;
            showEnergies();
            break;
        }
        case ReportList:
            // Slot i compares characters 2i and 2i+1 of word 2 with its code, so "00FF02FF" ticks
            // slots 0 and 2.
            for (int i = 0; i < int(reportSlots().size()); ++i)
                controls_->get<QCheckBox>(reportSlots()[i].readBack)
                    ->setChecked(frame.word2.sliced(2 * i, 2) ==
                                 QLatin1StringView(reportSlots()[i].code));
            break;
        default:
            break;
    }
}

// An energy value is shown once its raw frame and a multiplier frame are both in.
void AcMeterWindow::showEnergies() {
    // Both flags are cleared once a value is shown, so the next display waits for a new raw frame
    // and a new multiplier frame. A multiplier of 2 and a raw value of 123.45 show 246.900.
    for (std::size_t i = 0; i < state_.energies.size(); ++i) {
        AcMeterState::Energy& energy = state_.energies[i];
        if (!energy.rawSeen || !energy.multiplierSeen) continue;
        energy.rawSeen = false;
        energy.multiplierSeen = false;
        for (const RegisterRow& row : registers()) {
            if (row.tag != Energy || row.address != kFirstEnergyAddress + 4 * i) continue;
            QLabel* label = engine_->label(row);
            label->setText(formatDecimal(energy.multiplier * energy.raw, 3));
            refreshFlash(label, Flash::FormA);
        }
    }
}

void AcMeterWindow::readGroup(const ReadingGroup& group) {
    // Only the first `waiting` value labels show the wait text.
    for (int i = 0; i < group.waiting; ++i)
        controls_->get<QLabel>(group.items[i].value)->setText(WaitText);
    // Word 2 is the group's item code followed by zeros, for example "01000000" for the phase
    // voltages.
    engine_->send(Readings, QLatin1StringView(kTriggerWord1),
                  QLatin1StringView(group.code) + QStringLiteral("000000"));
}

void AcMeterWindow::savePriority() {
    const RegisterRow& priority = rowOf(kPriorityLabel);
    // When the box is checked, the engine saves the edited value. Otherwise kNoPriority is
    // written, with FF in its first byte.
    if (controls_->get<QCheckBox>(kPriorityCheck)->isChecked())
        engine_->save(priority);
    else
        engine_->write(priority, kNoPriority);
}

// The list spans five registers; the first shows "Done" and ticks the read-back boxes, the
// others show their raw slots.
void AcMeterWindow::readReportList() {
    // The first register's label shows the wait text until its answer, and the four status labels
    // are reset to the no-value text.
    controls_->get<QLabel>(kReportLabel)->setText(WaitText);
    for (const char* status : reportStatusLabels())
        controls_->get<QLabel>(status)->setText(kNoValueText);
    // The five reads, at 22, 26, 30, 34 and 38, are sent back to back without waiting for answers.
    for (int i = 0; i < kReportListRegisters; ++i)
        engine_->send(Settings, readWord1(ReadForm::Plain, 2, kReportListAddress + 4 * i),
                      kReadValue);
}

// The four selectable items go to the first register; the further slots are emptied.
void AcMeterWindow::saveReportList() {
    // Checking boxes 1 and 3 gives "00FF02FF": each slot adds its code or "FF".
    QString codes;
    for (const ReportSlot& slot : reportSlots())
        codes += controls_->get<QCheckBox>(slot.setting)->isChecked() ? QLatin1StringView(slot.code)
                                                                      : QLatin1StringView("FF");
    controls_->get<QLabel>(kReportLabel)->setText(WaitText);
    for (const char* status : reportStatusLabels())
        controls_->get<QLabel>(status)->setText(kNoValueText);
    // Register 22 gets the selected codes and the four further registers are filled with empty
    // slots.
    for (int i = 0; i < kReportListRegisters; ++i)
        engine_->send(Settings, writeWord1(ValueKind::ByteCodes, 2, kReportListAddress + 4 * i),
                      i == 0 ? codes : kEmptySlots);
}

void installAcMeterWindow(MainContext& main, AcMeterState& state) {
    WindowRegistry& windows = main.windows();
    // The factory and the decoder hold `main` and `state` by reference, so both must outlive every
    // window and frame.
    windows.setFactory(WindowId::AcMeter,
                       [&main, &state] { return new AcMeterWindow(main, state); });
    // The window is looked up for each frame, and a frame is dropped when find gives no AC meter
    // window.
    main.router().setDecoder(DecoderSlot::AcMeter, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<AcMeterWindow*>(windows.find(WindowId::AcMeter)))
            window->decode(frame);
    });
}

}  // namespace bms
