/*
 * Builds the 24L01 wireless window: a master group and a slave group of setting lines, hint labels
 * and a read-all bar. A RegisterEngine, given the channel pair and kNrf24Registers, handles the
 * reads, the row saves and the decoding. The window adds the two copy buttons and its own save
 * path for the forwarding range, which checks for eight hex digits before writing through the
 * engine. Frames reach the engine through decode, which the router calls only while the window is
 * open.
 */
#include "accessories/nrf24_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "core/register_composer.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

// Leading zeros must be typed: "123" is refused, while "00000123" is accepted.
constexpr int kCanIdDigits = 8;
// What saveCanId accepts, for the editors' tool tips and the refusal.
constexpr AcceptedInput kCanIdInput{.form = AcceptedInput::Form::Digits,
                                    .low = 0,
                                    .high = kMaxCanIdentifier,
                                    .count = kCanIdDigits,
                                    .base = 16};
// Settings live in block 0 for the master and block 2 for the slave; the version rows read blocks
// 1 and 3.
constexpr int kMasterBlock = 0;
constexpr int kSlaveBlock = 2;

// One channel pair serves every row of this window.
constexpr RegisterChannel kNrf24Channels[] = {{"09A2000E", "09A2000F"}};

// Read-only rows: a label and a read button with no editor or save button, shown in decimal.
constexpr RegisterRow version(const char* label, const char* button, int block) {
    return {.valueLabel = label,
            .readButton = button,
            .block = quint8(block),
            .kind = ValueKind::Word32,
            .format = show::decimal(),
            .ack = AckReply::AsValue};
}

constexpr RegisterRow setting(const char* label, const char* read, const char* editor,
                              const char* save, int block, std::uint32_t address, ValueKind kind,
                              InputRule rule) {
    // Each setting names its editor, save button and rule; the master and slave rows differ only
    // in their names and block.
    return {.valueLabel = label,
            .readButton = read,
            .saveButton = save,
            .editor = editor,
            .block = quint8(block),
            .address = address,
            .kind = kind,
            .rule = rule,
            .format = show::decimal()};
}

// The forwarding range: read by the engine, saved by the window (see saveCanId).
constexpr RegisterRow canId(const char* label, const char* read, std::uint32_t address) {
    // No editor or save button is named, so the row gives the engine only a read button and
    // saveCanId does the saving. The value shows as the raw word.
    return {.valueLabel = label,
            .readButton = read,
            .block = kMasterBlock,
            .address = address,
            .kind = ValueKind::Word32,
            .format = show::rawWord()};
}

// A user number must lie in 100000000..999999999.
constexpr InputRule kUserNumber = rule::integer(100000000, 999999999);
constexpr InputRule kGroup = rule::integer(0, 255);
constexpr InputRule kChannel = rule::integer(0, 125);

// Within each block, the user number is a 32-bit word at address 0, and the group and channel are
// single bytes at 4 and 5. The master's forwarding range is at 0x10 and 0x14.
constexpr RegisterRow kNrf24Registers[] = {
    version("固件版本值显示标签", "读取固件版本值按钮", 1),
    setting("用户号显示标签", "读取用户号按钮", "用户号输入编辑框", "保存用户号按钮", kMasterBlock,
            0, ValueKind::Word32, kUserNumber),
    setting("组号显示标签", "读取组号按钮", "组号输入编辑框", "保存组号按钮", kMasterBlock, 4,
            ValueKind::Byte, kGroup),
    setting("频点显示标签", "读取频点按钮", "频点输入编辑框", "保存频点按钮", kMasterBlock, 5,
            ValueKind::Byte, kChannel),
    canId("开始CANID值显示标签", "读取开始CANID按钮", 0x10),
    canId("结束CANID值显示标签", "读取结束CANID按钮", 0x14),
    version("从机固件版本值显示标签", "读取从机固件版本值按钮", 3),
    setting("从机_用户号显示标签", "从机_读取用户号按钮", "从机_用户号输入编辑框",
            "从机_保存用户号按钮", kSlaveBlock, 0, ValueKind::Word32, kUserNumber),
    setting("从机_组号显示标签", "从机_读取组号按钮", "从机_组号输入编辑框", "从机_保存组号按钮",
            kSlaveBlock, 4, ValueKind::Byte, kGroup),
    setting("从机_频点显示标签", "从机_读取频点按钮", "从机_频点输入编辑框", "从机_保存频点按钮",
            kSlaveBlock, 5, ValueKind::Byte, kChannel),
};

// These refer to table positions 4 and 5, so reordering the table means updating them too.
constexpr const RegisterRow& kStartCanId = kNrf24Registers[4];
constexpr const RegisterRow& kEndCanId = kNrf24Registers[5];

}  // namespace

Nrf24Window::Nrf24Window(MainContext& main, QWidget* parent) : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("设置24L01无线通信"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildMasterGroup());
    layout->addWidget(buildSlaveGroup());
    auto* hints = new QHBoxLayout;
    hints->addWidget(makeLabel("从机_用户号标记标签1", "用户号范围：000 000 000 至 999 999 999"));
    hints->addWidget(makeLabel("从机_用户号标记标签2", "组号范围：0 至 255"));
    hints->addWidget(makeLabel("从机_用户号标记标签3", "频点范围：0 至 125"));
    layout->addLayout(hints);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));
    layout->addStretch(1);

    // Created after all groups are built; the engine, the read-all binding and connectButtons
    // below all use it.
    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kNrf24Channels, kNrf24Registers);
    // The lambda asks the engine for its steps each time it is called. The raw pointer stays valid
    // as long as the window owns the engine.
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    connectButtons();
    // The CAN identifier editors belong to no engine row with a rule, so their hint comes from
    // kCanIdInput here.
    for (const char* editor : {"开始CANID输入编辑框", "结束CANID输入编辑框"})
        setInputHint(controls_->widget(QString::fromUtf8(editor)), kCanIdInput,
                     displayLanguage(main.controls()));
}

Nrf24Window::~Nrf24Window() = default;

QWidget* Nrf24Window::buildMasterGroup() {
    auto* group = makeGroup("分组框1", "无线主机设置");
    auto* grid = new QGridLayout(group);
    // Spans columns 3 to 5 of the top line.
    grid->addWidget(makeLabel("提示标签", "请阅读多主机注意事项"), 0, 3, 1, 3);
    addSettingLine(grid, 1,
                   {"固件版本标题标签", "固件版本", "固件版本值显示标签", "读取固件版本值按钮"});
    addSettingLine(grid, 2,
                   {"用户号标记标签", "用户号", "用户号显示标签", "读取用户号按钮",
                    "用户号输入编辑框", "保存用户号按钮"});
    // Placed in column 5 of the user-number line.
    grid->addWidget(makeButton("复制主机编号按钮", "复制系统主机编号"), 2, 5);
    addSettingLine(
        grid, 3,
        {"组号标记标签", "组号", "组号显示标签", "读取组号按钮", "组号输入编辑框", "保存组号按钮"});
    addSettingLine(
        grid, 4,
        {"频点标记标签", "频点", "频点显示标签", "读取频点按钮", "频点输入编辑框", "保存频点按钮"});
    grid->addWidget(makeLabel("标签5", "CANID转发范围"), 5, 0, 1, 2);
    addSettingLine(grid, 6,
                   {"开始CANID标题标签", "开始CANID", "开始CANID值显示标签", "读取开始CANID按钮",
                    "开始CANID输入编辑框", "保存开始CANID按钮"});
    addSettingLine(grid, 7,
                   {"结束CANID标题标签", "结束CANID", "结束CANID值显示标签", "读取结束CANID按钮",
                    "结束CANID输入编辑框", "保存结束CANID按钮"});
    // The "0x" marks in front of the CAN identifier values and editors.
    for (const auto& [name, line, column] :
         {std::tuple{"标签3", 6, 6}, {"标签1", 6, 7}, {"标签4", 7, 6}, {"标签2", 7, 7}})
        grid->addWidget(makeLabel(name, "0x"), line, column);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* Nrf24Window::buildSlaveGroup() {
    auto* group = makeGroup("分组框2", "无线从机设置");
    auto* grid = new QGridLayout(group);
    addSettingLine(
        grid, 0,
        {"从机固件版本标题标签", "固件版本", "从机固件版本值显示标签", "读取从机固件版本值按钮"});
    addSettingLine(grid, 1,
                   {"从机_用户号标记标签", "用户号", "从机_用户号显示标签", "从机_读取用户号按钮",
                    "从机_用户号输入编辑框", "从机_保存用户号按钮"});
    grid->addWidget(makeButton("从机_复制无线主机编号按钮", "复制无线主机编号"), 1, 5);
    addSettingLine(grid, 2,
                   {"从机_组号标记标签", "组号", "从机_组号显示标签", "从机_读取组号按钮",
                    "从机_组号输入编辑框", "从机_保存组号按钮"});
    addSettingLine(grid, 3,
                   {"从机_频点标记标签", "频点", "从机_频点显示标签", "从机_读取频点按钮",
                    "从机_频点输入编辑框", "从机_保存频点按钮"});
    grid->setColumnStretch(1, 1);
    return group;
}

void Nrf24Window::connectButtons() {
    const ControlIndex& c = *controls_;
    auto* masterUser = c.get<QLineEdit>("用户号输入编辑框");
    connect(c.get<QPushButton>("复制主机编号按钮"), &QPushButton::clicked, this,
            [this, masterUser] {
                // Copies the main window's BMC number text as it stands, without checking it here.
                masterUser->setText(main_.controls().get<QLineEdit>("BMC编号编辑框")->text());
            });
    connect(c.get<QPushButton>("从机_复制无线主机编号按钮"), &QPushButton::clicked, this,
            [&c, masterUser] {
                // The slave copy takes the text in the master editor, not the value last read from
                // the master.
                c.get<QLineEdit>("从机_用户号输入编辑框")->setText(masterUser->text());
            });
    connect(c.get<QPushButton>("保存开始CANID按钮"), &QPushButton::clicked, this,
            [this] { saveCanId(kStartCanId, "开始CANID输入编辑框", "开始CANID标题标签"); });
    connect(c.get<QPushButton>("保存结束CANID按钮"), &QPushButton::clicked, this,
            [this] { saveCanId(kEndCanId, "结束CANID输入编辑框", "结束CANID标题标签"); });
}

// Exactly eight hex digits naming a 29-bit identifier, sent in upper case like every frame.
void Nrf24Window::saveCanId(const RegisterRow& row, const char* editor, const char* title) {
    auto* edit = controls_->get<QLineEdit>(editor);
    const QString text = edit->text();
    // Checked in order: length, then hex digits, then the value against kMaxCanIdentifier.
    // "0000ABC" fails on length, while "0000abcd" passes.
    if (text.size() != kCanIdDigits || !isHexText(text) || hexToInt(text) > kMaxCanIdentifier) {
        main_.errors().raise(refusalDetail(controls_->get<QLabel>(title)->text(), edit,
                                           displayLanguage(main_.controls())));
        // Nothing is written after a refusal.
        return;
    }
    // "0000abcd" goes out as "0000ABCD".
    engine_->write(row, text.toUpper());
}

void Nrf24Window::decode(const CanFrame& frame) {
    // Every routed frame goes to the engine unfiltered.
    engine_->decode(frame);
}

void installNrf24Window(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::Nrf24, [&main] { return new Nrf24Window(main); });
    // Frames for this slot are dropped while no Nrf24Window is open.
    main.router().setDecoder(DecoderSlot::Nrf24, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<Nrf24Window*>(windows.find(WindowId::Nrf24)))
            window->decode(frame);
    });
}

}  // namespace bms
