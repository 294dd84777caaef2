/*
 * Builds the EMS settings window: a global page with the power limits, the adjusted values, the
 * working mode and the run countdown, and a grid page with the backflow and capacity controls. One
 * RegisterEngine drives all of them over kEmsRows. decode gives every frame to the engine, then
 * handles the status frame (activity, fault, BMS timeout and remaining capacities) and the global
 * and local PCS command frames. Run Shot, Run Hold and Stop all write the countdown row. Run Hold
 * repeats a fixed countdown on holdTimer_ and locks the run controls until Stop releases them.
 */
#include "modules/ems_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "modules/device_status.h"
#include "modules/indicators.h"
#include "modules/input_rule.h"
#include "modules/power_device_rows.h"
#include "modules/register_engine.h"
#include "modules/register_form.h"

namespace bms {
namespace {

using device_rows::power;

// GridMode marks the one row whose reply onReply relabels; NoTag rows are left to the engine.
enum Tag : int { NoTag, GridMode };

// The seconds written on each Run Hold tick.
constexpr int kHoldRunSeconds = 10;
// These bounds serve both runShot's check and the input hint on the run time edit.
constexpr double kMinRunSeconds = 1;
constexpr double kMaxRunSeconds = 255;
constexpr const char* kRunTimeEdit = "控制启动时间设置编辑框";

constexpr const char* kGridModes[] = {"OFF Grid", "ON Grid"};
constexpr const char* kWorkingModes[] = {"0_WattMeter_Adj_DisChg", "1_WattMeter_Adj_Chg",
                                         "2_Set_Power_DisChg", "3_Set_Power_Chg"};
constexpr const char* kBackflowReferences[] = {"0_Min_Phase_Power_x3", "1_Total_Power"};
constexpr const char* kCapacityReferences[] = {"0_Max_Phase_Power_x3", "1_Total_Power"};

constexpr RegisterChannel kEmsChannels[] = {{"09A21000", "09A21010"}};

// Builds a byte row edited through a combo box. The rule's maximum is the last item index, so the
// four working modes allow 0 to 3.
constexpr RegisterRow choice(const char* title, const char* caption, const char* label,
                             const char* read, const char* combo, const char* save, quint8 block,
                             std::uint32_t address, std::span<const char* const> items,
                             DisplayFormat format, int tag = NoTag) {
    return {.valueLabel = label,
            .readButton = read,
            .saveButton = save,
            .editor = combo,
            .block = block,
            .address = address,
            .kind = ValueKind::Byte,
            .rule = rule::selection(int(items.size()) - 1),
            .format = format,
            .tag = tag,
            .title = title,
            .titleCaption = caption,
            .items = items};
}

// Rows are placed by index: countdownRow uses 7, and rowsOf, buildInformationGroup and
// buildAdjustedGroup use the others. Inserting or reordering rows here means updating all of those
// indexes. The grid mode row uses a hidden format because onReply writes its text.
constexpr RegisterRow kEmsRows[] = {
    device_rows::firmware(),
    power("限制最大充电功率标题标签", "限制最大充电功率", "标签1", "W",
          "限制全局最大充电功率数值显示标签", "读取全局限制最大充电功率按钮",
          "限制全局最大充电功率设置编辑框", "保存全局限制最大充电功率按钮", 2, 0),
    power("限制最大放电功率标题标签", "限制最大放电功率", "标签3", "W",
          "限制全局最大放电功率数值显示标签", "读取全局限制最大放电功率按钮",
          "限制全局最大放电功率设置编辑框", "保存全局限制最大放电功率按钮", 2, 4),
    power("调节最大充电功率标题标签", "调节最大充电功率", "标签5", "W",
          "调节全局最大充电功率数值显示标签", "读取全局调节最大充电功率按钮",
          "调节全局最大充电功率设置编辑框", "保存全局调节最大充电功率按钮", 0, 0),
    power("调节最大放电功率标题标签", "调节最大放电功率", "标签4", "W",
          "调节全局最大放电功率数值显示标签", "读取全局调节最大放电功率按钮",
          "调节全局最大放电功率设置编辑框", "保存全局调节最大放电功率按钮", 0, 4),
    choice("并网或离网标题标签", "并网或离网", "并网或离网显示标签", "读取并网或离网按钮",
           "并网或离网选择组合框", "保存并网或离网按钮", 0, 8, kGridModes, show::hidden(),
           GridMode),
    choice(nullptr, "", "并网工作模式显示标签", "读取并网工作模式按钮", "并网工作模式选择组合框",
           "保存并网工作模式按钮", 0, 9, kWorkingModes, show::names(kWorkingModes, "Not Set")),
    {.valueLabel = "停机倒计时显示标签",
     .readButton = "读取停机倒计时按钮",
     .block = 0,
     .address = 10,
     .kind = ValueKind::Byte,
     .format = show::decimal(),
     .title = "停机倒计时标题标签",
     .titleCaption = "停机倒计时",
     .unit = "标签2",
     .unitCaption = "S"},
    power("保留最小电网负载标题标签", "保留最小电网负载", "标签6", "W",
          "保留最小电网负载数值显示标签", "读取保留最小电网负载按钮", "保留最小电网负载设置编辑框",
          "保存保留最小电网负载按钮", 2, 8),
    choice("功率自动控制标题标签", "功率自动控制参考", "_防逆流功率自动控制参考项目_显示标签",
           "读_防逆流功率自动控制参考项目_按钮", "_防逆流功率自动控制参考项目_选择组合框",
           "保存_防逆流功率自动控制参考项目_按钮", 2, 20, kBackflowReferences,
           show::names(kBackflowReferences, "Not Set")),
    power("保留最小电网负载标题标签1", "用户安装电力容量", "标签7", "W",
          "用户安装电力容量值显示标签", "读取用户安装电力容量值按钮",
          "用户安装电力容量值输入编辑框", "保存用户安装电力容量按钮", 2, 22),
    choice("_根据用户容量自动调节充电功率参考项目_标题标签", "功率自动控制参考",
           "_根据用户容量自动调节充电功率参考项目_显示标签",
           "读_根据用户容量自动调节充电功率参考项目_按钮",
           "_根据用户容量自动调节充电功率参考项目_选择组合框",
           "保存_根据用户容量自动调节充电功率参考项目_按钮", 2, 21, kCapacityReferences,
           show::names(kCapacityReferences, "Not Set")),
};

// The countdown row has no editor or save button; the window writes it only through sendRun.
const RegisterRow& countdownRow() {
    return kEmsRows[7];
}

// The controls Run Hold locks while it renews the run.
constexpr const char* kRunControls[] = {"持续运行控制按钮",       "设定时间单次运行控制按钮",
                                        "控制启动时间设置编辑框", "保存并网或离网按钮",
                                        "并网或离网选择组合框",   "保存并网工作模式按钮",
                                        "并网工作模式选择组合框"};

// These frame ids are handled directly by decode, in addition to the engine.
constexpr QLatin1StringView kStatusId{"09A21011"};
constexpr QLatin1StringView kGlobalCommandId{"09A21012"};
constexpr QLatin1StringView kLocalCommandId{"09A21041"};

// Appends the rows after whatever the grid already holds. When a grid is given it returns null and
// the caller keeps its own widget; otherwise it wraps a new grid in a new widget and returns that
// widget.
QWidget* rowsOf(std::initializer_list<int> indexes, QGridLayout* grid = nullptr) {
    auto* area = grid ? nullptr : new QWidget;
    if (!grid) grid = new QGridLayout(area);
    int line = grid->rowCount();
    // addRegisterRow returns the next free line, so the rows stack without gaps.
    for (int index : indexes) line = addRegisterRow(grid, line, kEmsRows[index]);
    return area;
}

}  // namespace

EmsWindow::EmsWindow(MainContext& main, DeviceFlags& flags, QWidget* parent)
    : QWidget(parent), main_(main), flags_(flags) {
    setWindowTitle(QStringLiteral("EMS设置窗口"));
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildGlobalPage(), QStringLiteral("全局参数"));
    tabs->addTab(buildGridPage(), QStringLiteral("并网设置"));
    tabs->addTab(new QWidget, QStringLiteral("光伏控制"));
    auto* commands = new QGridLayout;
    commands->addWidget(makeLabel("PCS控制状态显示标签2", "全局PCS控制目标"), 0, 0);
    commands->addWidget(makeLabel("全局PCS控制状态显示标签", "*"), 0, 1);
    commands->addWidget(makeLabel("PCS控制状态显示标签1", "本机PCS控制目标"), 1, 0);
    commands->addWidget(makeLabel("本机PCS控制状态显示标签", "*"), 1, 1);
    commands->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(commands);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    // The index is built after all the pages exist, so every named control is found in it.
    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kEmsChannels, kEmsRows);
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    // Every engine reply also reaches onReply, which acts only on the GridMode row.
    engine_->setReplyHook(
        [this](const RegisterRow& row, const CanFrame& frame) { onReply(row, frame); });
    // This needs controls_ to be filled, so it must come after the index is built.
    connectRunControls();
    // All three lamps watch the shared flags that takeStatus sets.
    activity_ = new ActivityLamp(controls_->widget(QStringLiteral("EMS报文指示灯")),
                                 flags_.frameSeen, this);
    fault_ = new FaultLamp(controls_->widget(QStringLiteral("参数故障指示灯")), flags_.fault, this);
    timeout_ = new FaultLamp(controls_->widget(QStringLiteral("BMS信息超时指示灯")),
                             flags_.bmsTimeout, this);
}

EmsWindow::~EmsWindow() = default;

QWidget* EmsWindow::buildGlobalPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        makeLabel("固件版本标题标签1",
                  "不论组建单机系统、或是多机并联系统，以下参数，为全局所有储能单元的总控制参数"));
    layout->addWidget(buildInformationGroup());
    QGroupBox* limits = makeGroup("分组框2", "设定值");
    limits->setLayout(new QGridLayout);
    // The grid is set as the group's layout before rowsOf runs, so the rows land inside the group;
    // the null return is ignored.
    rowsOf({1, 2}, static_cast<QGridLayout*>(limits->layout()));
    layout->addWidget(limits);
    layout->addWidget(buildAdjustedGroup());
    auto* meter = new QHBoxLayout;
    meter->addWidget(makeLabel("停机倒计时标题标签1", "电表信息"));
    meter->addWidget(makeLabel("充电剩余容量值标签", "*"));
    meter->addWidget(makeLabel("放电剩余容量值标签", "*"));
    layout->addLayout(meter);
    layout->addWidget(makeLabel("停机倒计时标题标签2", "低负载时脱离并网"));
    layout->addWidget(makeLabel("停机倒计时标题标签4", "其它在设计文档中记录的功能"));
    return page;
}

QWidget* EmsWindow::buildInformationGroup() {
    auto* group = makeGroup("分组框4", "信息");
    auto* grid = new QGridLayout(group);
    addRegisterRow(grid, 0, kEmsRows[0]);
    auto* activity = makeLabel("EMS报文指示灯", "EMS_ACT");
    setBackground(activity, colour::White);
    // The activity label goes just right of the firmware row's save column.
    grid->addWidget(activity, 0, SaveColumn + 1);
    const char* const titles[][2] = {{"故障信息显示标签7", "Set"},
                                     {"故障信息显示标签4", "BMS"},
                                     {"故障信息显示标签2", "FAU"},
                                     {"故障信息显示标签3", "WAR"}};
    // The captions occupy columns 2 to 5. Below them are the BMS timeout lamp in column 3, the
    // fault lamp in 4 and the warning lamp in 5.
    for (int i = 0; i < 4; ++i) grid->addWidget(makeLabel(titles[i][0], titles[i][1]), 1, 2 + i);
    grid->addWidget(makeLamp("参数故障指示灯"), 2, 4);
    grid->addWidget(makeLamp("BMS信息超时指示灯"), 2, 3);
    grid->addWidget(makeLamp("参数预警指示灯"), 2, 5);
    return group;
}

QWidget* EmsWindow::buildAdjustedGroup() {
    auto* group = makeGroup("分组框3", "调节值");
    auto* grid = new QGridLayout(group);
    // Rows 3, 4 and 5 are the two adjusted powers and the grid mode choice.
    rowsOf({3, 4, 5}, grid);
    auto* workingMode = makeGroup("分组框1", "并网工作模式");
    auto* inner = new QGridLayout(workingMode);
    // The working mode row gets its own group, which spans the full row width of the outer grid.
    addRegisterRow(inner, 0, kEmsRows[6]);
    int line = grid->rowCount();
    grid->addWidget(workingMode, line++, 0, 1, SaveColumn + 1);
    // The countdown row comes after the working mode group, followed by the run buttons.
    addRegisterRow(grid, line++, countdownRow());
    auto* run = new QHBoxLayout;
    run->addWidget(makeLabel("控制启动时间显示标签", "运行时间："));
    run->addWidget(makeEdit(kRunTimeEdit));
    run->addWidget(makeButton("设定时间单次运行控制按钮", "Run Shot"));
    run->addWidget(makeButton("持续运行控制按钮", "Run Hold"));
    run->addWidget(makeButton("停止工作控制按钮", "Stop"));
    grid->addLayout(run, line, 0, 1, SaveColumn + 1);
    return group;
}

QWidget* EmsWindow::buildGridPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QGroupBox* backflow = makeGroup("分组框5", "并网放电防倒流功率自动控制");
    backflow->setLayout(new QGridLayout);
    rowsOf({8, 9}, static_cast<QGridLayout*>(backflow->layout()));
    QGroupBox* capacity = makeGroup("分组框6", "根据用户容量自动限制充电功率");
    capacity->setLayout(new QGridLayout);
    rowsOf({10, 11}, static_cast<QGridLayout*>(capacity->layout()));
    layout->addWidget(backflow);
    layout->addWidget(capacity);
    layout->addStretch(1);
    return page;
}

void EmsWindow::connectRunControls() {
    // What runShot accepts.
    setInputHint(controls_->widget(QString::fromUtf8(kRunTimeEdit)),
                 {.form = AcceptedInput::Form::Decimal,
                  .low = kMinRunSeconds,
                  .high = kMaxRunSeconds,
                  .unit = "秒"},
                 displayLanguage(main_.controls()));
    connect(controls_->get<QPushButton>("设定时间单次运行控制按钮"), &QPushButton::clicked, this,
            &EmsWindow::runShot);
    connect(controls_->get<QPushButton>("持续运行控制按钮"), &QPushButton::clicked, this,
            &EmsWindow::runHold);
    connect(controls_->get<QPushButton>("停止工作控制按钮"), &QPushButton::clicked, this,
            &EmsWindow::stop);
    // Each tick renews the run with kHoldRunSeconds; stop sets the period to 0.
    connect(&holdTimer_, &PeriodTimer::tick, this, [this] { sendRun(kHoldRunSeconds); });
}

void EmsWindow::onReply(const RegisterRow& row, const CanFrame& frame) {
    if (row.tag != GridMode) return;
    // The first two characters of word 2 give the mode: "00" is off-grid, "01" is on-grid, and any
    // other code shows "Not Set".
    const QLatin1StringView code = frame.word2.sliced(0, 2);
    QString text = translated("Not Set", main_.controls());
    if (code == QLatin1StringView("00"))
        text = inDisplayLanguage(main_.controls(), "离网", "OFF_Grid");
    else if (code == QLatin1StringView("01"))
        text = inDisplayLanguage(main_.controls(), "并网", "ON_Grid");
    engine_->label(row)->setText(text);
}

void EmsWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
    // The engine sees every frame; the id checks below add the handling that the register rows
    // don't cover.
    if (frame.id == kStatusId) {
        takeStatus(frame);
    } else if (frame.id == kGlobalCommandId || frame.id == kLocalCommandId) {
        // The global command carries a coefficient and the local one a power in W.
        const bool global = frame.id == kGlobalCommandId;
        auto* label =
            controls_->get<QLabel>(global ? "全局PCS控制状态显示标签" : "本机PCS控制状态显示标签");
        // The flash marks that a new command has arrived.
        refreshFlash(label, Flash::FormB);
        label->setText(pcsCommandText(frame,
                                      global ? CommandValue::Coefficient : CommandValue::Power,
                                      displayLanguage(main_.controls())));
    }
}

// Page 00 carries the flags, pages 01 and 02 the remaining capacities.
void EmsWindow::takeStatus(const CanFrame& frame) {
    // Any status page, whatever its number, marks the EMS as alive.
    flags_.frameSeen = true;
    const QLatin1StringView page = frame.word1.sliced(0, 2);
    if (page == QLatin1StringView("00")) {
        // The third character holds the flags: bit 8 means fault and bit 4 means BMS timeout. A
        // character worth 12 sets both; one worth 4 sets only the timeout.
        const auto bits = hexToInt(frame.word1.sliced(2, 1));
        flags_.fault = bits & 0x8;
        flags_.bmsTimeout = bits & 0x4;
    } else if (page == QLatin1StringView("01")) {
        // Page 01 fills the discharge capacity and page 02 the charge capacity, each with three
        // decimals.
        controls_->get<QLabel>("放电剩余容量值标签")
            ->setText(QStringLiteral("DisChg=") + formatDecimal(hexToFloat(frame.word2), 3));
    } else if (page == QLatin1StringView("02")) {
        controls_->get<QLabel>("充电剩余容量值标签")
            ->setText(QStringLiteral("Chg=") + formatDecimal(hexToFloat(frame.word2), 3));
    }
}

// The run time must be a decimal number of 1 to 255 seconds; its whole part is sent. No
// tolerance below 1: a whole part of 0 would be Stop.
void EmsWindow::runShot() {
    auto* edit = controls_->get<QLineEdit>(kRunTimeEdit);
    const QString text = edit->text();
    // Text that is not a finite decimal becomes 0, so it is refused instead of being sent as Stop.
    const double seconds = isFiniteDecimal(text) ? parseReal(text) : 0;
    // The small allowance above 255 absorbs float excess. For example, 12.9 passes and 0.5 is
    // refused.
    if (!(seconds >= kMinRunSeconds && seconds <= kMaxRunSeconds + 0.0000001)) {
        // The notice names the field by its caption's current text and describes what the edit
        // accepts.
        main_.errors().raise(refusalDetail(controls_->get<QLabel>("控制启动时间显示标签")->text(),
                                           edit, displayLanguage(main_.controls())));
        return;
    }
    // The whole part is sent: 12.9 becomes 12 and 255.0 stays 255.
    sendRun(int(std::trunc(seconds)));
}

void EmsWindow::runHold() {
    // This starts the hold ticks and locks the run controls, so the time and modes can't change
    // during a hold. Stop is not in kRunControls and stays usable.
    holdTimer_.setPeriod(kHoldPeriodMs);
    setRunControlsEnabled(false);
}

void EmsWindow::stop() {
    // Stop sends 0 first, then halts the ticks, so no tick can renew the run after it. Finally it
    // unlocks the controls.
    sendRun(0);
    holdTimer_.setPeriod(0);
    setRunControlsEnabled(true);
}

void EmsWindow::sendRun(int seconds) {
    // The countdown is a byte, so the values 0, 1 to 255 and kHoldRunSeconds all fit.
    engine_->write(countdownRow(), integerWord(ValueKind::Byte, seconds));
}

void EmsWindow::setRunControlsEnabled(bool enabled) {
    // Each name in kRunControls must exist in the index.
    for (const char* name : kRunControls)
        controls_->widget(QString::fromUtf8(name))->setEnabled(enabled);
}

// The window is created without a parent.
QWidget* createEmsWindow(MainContext& main, DeviceFlags& flags) {
    return new EmsWindow(main, flags);
}

}  // namespace bms
