/*
 * Drives a switch-output module over CAN through one RegisterEngine on a single channel pair. On
 * the first two pages, buttons check their inputs. command() then marks a feedback label as
 * waiting, registers it with the request tracker and sends a block-0 write. That write's address
 * is sixteen times the output number, and its value is the on-time word. Replies arrive through
 * the router decoder set up by installSwitchControlWindow and reach decode(), which matches
 * block-0 acknowledgements back to a row's label or the chosen output's label by the same address
 * rule. The settings page and the read-all bar are served by the engine's register table.
 */
#include "accessories/switch_control_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "core/request_tracker.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

// Rows 0 to 7 on the first page; the same count drives page building, button wiring, editor hints
// and the reply matching in decode.
constexpr int kSwitchControlRows = 8;
// 4294967 × 1000 = 4294967000, below 4294967295, while 4294968 seconds would not fit.
constexpr qint64 kMaxOnSeconds = 4294967;  // the longest time whose milliseconds fit 32 bits
constexpr qint64 kMaxSwitch = 255;
// Sent as the on-time word for plain on and off; a timed on sends milliseconds instead, from
// onTimeWord.
const QString kOn = QStringLiteral("FFFFFFFF");
const QString kOff = QStringLiteral("00000000");
const QString kDone = QStringLiteral("Done");
constexpr const char* kSwitchControlChosenNumber = "指定编号输入编辑框";
constexpr const char* kChosenFeedback = "指定编号开关反馈信息标签";

constexpr RegisterChannel kSwitchControlChannels[] = {{"09A20010", "09A20011"}};

// The engine reads and saves these: the version in block 1 as a 32-bit value, and two settings in
// block 2 at addresses 0 and 1, each saved only from 0 to 255.
constexpr RegisterRow kSwitchControlRegisters[] = {
    {.valueLabel = "软件版本值显示标签",
     .readButton = "读取软件版本按钮",
     .block = 1,
     .kind = ValueKind::Word32,
     .format = show::decimal(),
     .ack = AckReply::AsValue},
    {.valueLabel = "开关编号设置状态回应显示标签",
     .readButton = "读取开关编号按钮",
     .saveButton = "保存开关编号按钮",
     .editor = "开关编号设置输入编辑框",
     .block = 2,
     .rule = rule::integer(0, 255),
     .format = show::decimal()},
    {.valueLabel = "模拟量或PWM初始值显示标签",
     .readButton = "读模拟量或PWM初始值按钮",
     .saveButton = "保存模拟量或PWM初始值按钮",
     .editor = "模拟量或PWM初始值输入编辑框",
     .block = 2,
     .address = 1,
     .rule = rule::integer(0, 255),
     .format = show::decimal()},
};

// Object names are the prefix, the row number and a part, so row 2's off button is "开关2关闭_按钮";
// buildRowsPage, connectRows, describeEditors and decode must all use the same parts.
QByteArray rowName(int row, const char* part) {
    return "开关" + QByteArray::number(row) + part;
}

// The on-time word: milliseconds as an unsigned 32-bit number, or none for a bad time.
std::optional<QString> onTimeWord(const QString& seconds) {
    // Anything outside 1 to kMaxOnSeconds gives nullopt; "5" becomes 5 × 1000 = 5000 milliseconds
    // before hex8 formats it.
    const std::optional<qint64> value = integerInRange(seconds, 1, kMaxOnSeconds);
    if (!value) return std::nullopt;
    return hex8(*value * 1000);
}

}  // namespace

SwitchControlWindow::SwitchControlWindow(MainContext& main, QWidget* parent)
    : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("开关量控制"));
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildRowsPage(), QStringLiteral("基本控制"));
    tabs->addTab(buildChosenPage(), QStringLiteral("指定控制"));
    tabs->addTab(buildSettingsPage(), QStringLiteral("设置地址编号"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    // The index is made only after every page exists; all later widget lookups go through it by
    // the object names set while building.
    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kSwitchControlChannels,
                                               kSwitchControlRegisters);
    // The read-all bar runs only the engine's register reads; switch commands take no part in it.
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    connectRows();
    describeEditors();
}

// The on-times and the chosen switch number, as onTimeWord and switchChosen check them.
void SwitchControlWindow::describeEditors() {
    const Language language = displayLanguage(main_.controls());
    const AcceptedInput onTime{.low = 1, .high = double(kMaxOnSeconds), .unit = "秒"};
    for (int row = 0; row < kSwitchControlRows; ++row)
        setInputHint(controls_->widget(QString::fromUtf8(rowName(row, "设定时间编辑框"))), onTime,
                     language);
    setInputHint(controls_->widget(QStringLiteral("指定编号开关设定时间编辑框")), onTime, language);
    setInputHint(controls_->widget(QString::fromUtf8(kSwitchControlChosenNumber)),
                 {.low = 0, .high = double(kMaxSwitch)}, language);
}

SwitchControlWindow::~SwitchControlWindow() = default;

QWidget* SwitchControlWindow::buildRowsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int row = 0; row < kSwitchControlRows; ++row) {
        const QByteArray title = "开关" + QByteArray::number(row);
        grid->addWidget(makeLabel(rowName(row, "标记标签").constData(), title.constData()), row, 0);
        grid->addWidget(makeLabel(rowName(row, "反馈信息标签").constData(), "*"), row, 1);
        grid->addWidget(makeEdit(rowName(row, "设定时间编辑框").constData()), row, 2);
        grid->addWidget(makeLabel(rowName(row, "时间单位标签").constData(), "秒"), row, 3);
        grid->addWidget(makeButton(rowName(row, "按时间开_按钮").constData(), "按时间开"), row, 4);
        grid->addWidget(makeButton(rowName(row, "持续开_按钮").constData(), "开"), row, 5);
        grid->addWidget(makeButton(rowName(row, "关闭_按钮").constData(), "关"), row, 6);
    }
    // The note spans all seven columns under the last row, and the row after it takes the spare
    // height.
    grid->addWidget(makeLabel("开关起始编号标记标签2", "开启时间范围：1至4294967秒"),
                    kSwitchControlRows, 0, 1, 7);
    grid->setRowStretch(kSwitchControlRows + 1, 1);
    return page;
}

QWidget* SwitchControlWindow::buildChosenPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(makeLabel("输入指定编号标记标签", "输入编号"), 0, 0);
    grid->addWidget(makeEdit(kSwitchControlChosenNumber), 0, 1);
    grid->addWidget(makeLabel(kChosenFeedback, "*"), 0, 2);
    grid->addWidget(makeEdit("指定编号开关设定时间编辑框"), 0, 3);
    grid->addWidget(makeLabel("指定编号开关时间单位标签", "秒"), 0, 4);
    grid->addWidget(makeButton("指定编号开关按时间开_按钮", "按时间开"), 0, 5);
    grid->addWidget(makeButton("指定编号开关持续开_按钮", "开"), 0, 6);
    grid->addWidget(makeButton("指定编号开关关闭_按钮", "关"), 0, 7);
    grid->addWidget(makeLabel("开关起始编号标记标签1", "开启时间：1至4294967秒，编号范围0至255"), 1,
                    0, 1, 8);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* SwitchControlWindow::buildSettingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    addSettingLine(grid, 0,
                   {"软件版本标题标签", "软件版本", "软件版本值显示标签", "读取软件版本按钮"});
    addSettingLine(grid, 1,
                   {"开关起始编号标记标签", "地址起始编号", "开关编号设置状态回应显示标签",
                    "读取开关编号按钮", "开关编号设置输入编辑框", "保存开关编号按钮"});
    addSettingLine(
        grid, 2,
        {"模拟量或PWM初始值标题标签", "模拟量或PWM初始值", "模拟量或PWM初始值显示标签",
         "读模拟量或PWM初始值按钮", "模拟量或PWM初始值输入编辑框", "保存模拟量或PWM初始值按钮"});
    grid->addWidget(
        makeLabel("开关起始编号标记标签3", "读取和保存时，请按一次对应操作的模块的设置按钮"), 3, 0,
        1, 5);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return page;
}

void SwitchControlWindow::connectRows() {
    const ControlIndex& c = *controls_;
    // Each button is found by name and connected with this window as context; the captured
    // reference c is used only while connectRows runs.
    const auto onClick = [this, &c](const QByteArray& button, auto handler) {
        connect(c.get<QPushButton>(QString::fromUtf8(button)), &QPushButton::clicked, this,
                handler);
    };
    for (int row = 0; row < kSwitchControlRows; ++row) {
        onClick(rowName(row, "持续开_按钮"), [this, row] { switchRow(row, kOn); });
        onClick(rowName(row, "关闭_按钮"), [this, row] { switchRow(row, kOff); });
        onClick(rowName(row, "按时间开_按钮"), [this, row] { switchRowTimed(row); });
    }
    onClick("指定编号开关持续开_按钮", [this] { switchChosen(kOn); });
    onClick("指定编号开关关闭_按钮", [this] { switchChosen(kOff); });
    onClick("指定编号开关按时间开_按钮", [this] { switchChosenTimed(); });
}

// The feedback label waits for the acknowledgement under the shared deadline, as every row.
void SwitchControlWindow::command(const char* feedback, qint64 number, const QString& onTime) {
    auto* label = controls_->get<QLabel>(QString::fromUtf8(feedback));
    // The label becomes a pending request in the tracker; showDone answers it when the
    // acknowledgement arrives.
    main_.requests().startRead(label);
    label->setText(WaitText);
    // The address is 16 × the output number, so output 5 writes to address 80 in block 0, and
    // decode divides it back; the value word is kOn, kOff or the milliseconds.
    engine_->send(0, writeWord1(ValueKind::Word32, 0, std::uint32_t(16 * number)), onTime);
}

void SwitchControlWindow::switchRow(int row, const QString& onTime) {
    command(rowName(row, "反馈信息标签").constData(), row, onTime);
}

void SwitchControlWindow::switchRowTimed(int row) {
    const QString seconds =
        controls_->get<QLineEdit>(QString::fromUtf8(rowName(row, "设定时间编辑框")))->text();
    // A bad time shows the error box and nothing is sent.
    if (const std::optional<QString> onTime = onTimeWord(seconds))
        switchRow(row, *onTime);
    else
        showInputError();
}

void SwitchControlWindow::switchChosen(const QString& onTime) {
    // The number is checked on every press, timed or not; text outside 0 to 255 stops the command
    // with the error box.
    const std::optional<qint64> number = integerInRange(
        controls_->get<QLineEdit>(kSwitchControlChosenNumber)->text(), 0, kMaxSwitch);
    if (number)
        command(kChosenFeedback, *number, onTime);
    else
        showInputError();
}

void SwitchControlWindow::switchChosenTimed() {
    // The time is checked before the number, so a bad one of either gives the same single error
    // box.
    const std::optional<QString> onTime =
        onTimeWord(controls_->get<QLineEdit>("指定编号开关设定时间编辑框")->text());
    if (onTime)
        switchChosen(*onTime);
    else
        showInputError();
}

void SwitchControlWindow::showInputError() {
    const ControlIndex& main = main_.controls();
    auto* box = new QMessageBox(
        QMessageBox::NoIcon, inDisplayLanguage(main, "错误", "Error"),
        inDisplayLanguage(main, "请检查输入的数值！", "Please check the entered values"),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("开关输入错误提示框"));
    // Shown with open(), so the handler returns at once; the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void SwitchControlWindow::decode(const CanFrame& frame) {
    // Only frames the engine's decode accepts go any further.
    if (!engine_->decode(frame)) return;
    const RegisterReply reply = classifyReply(frame.word1);
    // Only block-0 replies are command acknowledgements; blocks 1 and 2 belong to the register
    // table.
    if (reply.block != 0) return;
    // A command acknowledgement, whatever its operation's high digit: both the chosen
    // output's label and a row's label may turn "Done".
    const std::optional<qint64> chosen =
        chosenNumber(controls_->get<QLineEdit>(kSwitchControlChosenNumber)->text());
    // Example: chosen number 3 and a reply at address 48 pass 48 % 16 == 0 and 48 / 16 == 3, and
    // row 3 below also matches 48, so both labels show Done; chosen numbers 8 to 255 match only
    // the chosen label.
    if (chosen && reply.address % 16 == 0 && qint64(reply.address / 16) == *chosen)
        showDone(controls_->get<QLabel>(kChosenFeedback));
    for (int row = 0; row < kSwitchControlRows; ++row)
        if (reply.address == std::uint32_t(16 * row))
            showDone(controls_->get<QLabel>(QString::fromUtf8(rowName(row, "反馈信息标签"))));
}

void SwitchControlWindow::showDone(QLabel* feedback) {
    // The tracker is answered first, closing the pending read started in command(), and then the
    // text changes.
    main_.requests().answer(feedback);
    feedback->setText(kDone);
}

void installSwitchControlWindow(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::SwitchControl, [&main] { return new SwitchControlWindow(main); });
    // Replies reach decode only while a SwitchControlWindow is found in the registry; otherwise
    // the frame is dropped.
    main.router().setDecoder(DecoderSlot::SwitchControl, [&windows](const CanFrame& frame) {
        if (auto* window =
                qobject_cast<SwitchControlWindow*>(windows.find(WindowId::SwitchControl)))
            window->decode(frame);
    });
}

}  // namespace bms
