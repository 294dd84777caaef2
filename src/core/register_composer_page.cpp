/*
 * Builds the register page, with the send form on the left and the log and answer display on the
 * right. Pressing send collects the form into a RegisterRequestInput and lets composeRegisterFrame
 * validate and encode it. The outcome is logged, and only a frame with no problems goes to the
 * gateway. Received frames reach decodeRegisterAnswer, which explains only those on the identifier
 * in the answer box. That box's textChanged handler keeps answerId_ parsed, so incoming frames are
 * compared without parsing the text again.
 */
#include "core/register_composer_page.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/gateway.h"
#include "core/log_box.h"

namespace bms {
namespace {

// This is the fourth item of the length combo, "4字节".
constexpr int kFloatLengthIndex = 3;  // a float has four bytes

// A row of radio buttons that exclude each other but not the page's other radio buttons.
QWidget* radioRow(std::initializer_list<QRadioButton*> buttons) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group is a child of the row, so it is freed with the row. Its exclusivity covers only
    // the buttons of this row.
    auto* group = new QButtonGroup(row);
    for (QRadioButton* button : buttons) {
        group->addButton(button);
        layout->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left.
    layout->addStretch(1);
    return row;
}

}  // namespace

RegisterComposerPage::RegisterComposerPage(const ControlIndex& main, Gateway& gateway,
                                           QWidget* parent)
    : QWidget(parent), main_(main), gateway_(gateway) {
    log_ = new LogBox("代码编辑框1");

    auto* right = new QVBoxLayout;
    right->addWidget(log_, 1);
    right->addWidget(buildReceiveGroup());

    auto* layout = new QHBoxLayout(this);
    // The send form keeps its natural width; the right column takes the spare width through
    // stretch 1.
    layout->addWidget(buildSendGroup());
    layout->addLayout(right, 1);
}

QWidget* RegisterComposerPage::buildSendGroup() {
    sendId_ = makeEdit("自有标准协议发送CANID编辑框");
    operation_ = makeCombo("读写选择组合框", {"Read读取", "Write写入"});
    length_ = makeCombo("读写长度组合框", {"1字节", "2字节", "3字节", "4字节"});
    group_ =
        makeCombo("寄存器组号组合框", {"0号", "1号", "2号", "3号", "4号", "5号", "6号", "7号"});
    startAddress_ = makeEdit("起始地址编辑框");
    hexAddress_ = makeRadio("十六进制起始地址单选框", "16进制");
    auto* decimalAddress = makeRadio("十进制起始地址单选框", "10进制");
    // Checking the hex address does not uncheck the hex value below, because each row has its own
    // button group.
    hexAddress_->setChecked(true);
    value_ = makeEdit("写入数据值编辑框");
    hexValue_ = makeRadio("十六进制写入值单选框", "16进制");
    signedValue_ = makeRadio("有符号整数写入值单选框", "有符号整数");
    unsignedValue_ = makeRadio("无符号整数写入值单选框", "无符号整数");
    floatValue_ = makeRadio("浮点型写入值单选框", "浮点型");
    hexValue_->setChecked(true);
    auto* send = makeButton("报文组合并发送_按钮", "发送");

    auto* group = makeGroup("寄存器发送分组框", "发送");
    auto* form = new QFormLayout(group);
    form->addRow(makeLabel("发送CANID标题标签", "CANID"), sendId_);
    form->addRow(makeLabel("读写选择标题标签", "读写"), operation_);
    form->addRow(makeLabel("读写长度标题标签", "长度"), length_);
    form->addRow(makeLabel("寄存器组号标题标签", "寄存器组号"), group_);
    form->addRow(makeLabel("起始地址标题标签", "起始地址"), startAddress_);
    form->addRow(nullptr, radioRow({hexAddress_, decimalAddress}));
    form->addRow(makeLabel("写入数据值标题标签", "写入数据值"), value_);
    form->addRow(nullptr, radioRow({hexValue_, signedValue_, unsignedValue_, floatValue_}));
    form->addRow(nullptr, send);

    connect(length_, &QComboBox::currentIndexChanged, this,
            &RegisterComposerPage::onLengthSelected);
    // The slot is called once by hand because the initial index 0 fires no signal; this leaves the
    // float button disabled at start.
    onLengthSelected(length_->currentIndex());
    connect(send, &QPushButton::clicked, this, &RegisterComposerPage::composeAndSend);
    return group;
}

QWidget* RegisterComposerPage::buildReceiveGroup() {
    answerIdBox_ = makeEdit("自有标准协议接收的CANID编辑框");
    answerCommand_ = makeLabel("自有协议解析显示标签_1", "");
    answerFloat_ = makeLabel("自有协议解析显示标签_2", "");
    answerCommand_->setWordWrap(true);
    // Recomputed on every edit; empty or invalid text leaves answerId_ empty, and it starts empty
    // until the box is edited.
    connect(answerIdBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { answerId_ = canIdentifierOf(text); });

    auto* group = makeGroup("寄存器接收分组框", "接收");
    auto* form = new QFormLayout(group);
    form->addRow(makeLabel("接收CANID标题标签", "CANID"), answerIdBox_);
    form->addRow(answerCommand_);
    form->addRow(answerFloat_);
    return group;
}

// Only a four-byte value can be a float.
void RegisterComposerPage::onLengthSelected(int index) {
    const bool fourBytes = index == kFloatLengthIndex;
    // Hex is checked before float is disabled. Otherwise a disabled float button could stay
    // checked, input() would report Float, and the composer would reject a length other than 4.
    if (!fourBytes && floatValue_->isChecked()) hexValue_->setChecked(true);
    floatValue_->setEnabled(fourBytes);
}

RegisterRequestInput RegisterComposerPage::input() const {
    // Each row's button group lets at most one of these be checked; hex is the fallback when none
    // of the others is.
    RegisterValueType type = RegisterValueType::Hex;
    if (signedValue_->isChecked()) type = RegisterValueType::Signed;
    if (unsignedValue_->isChecked()) type = RegisterValueType::Unsigned;
    if (floatValue_->isChecked()) type = RegisterValueType::Float;
    return {
        .id = sendId_->text(),
        .operationIndex = operation_->currentIndex(),
        .lengthIndex = length_->currentIndex(),
        .groupIndex = group_->currentIndex(),
        .startAddress = startAddress_->text(),
        .addressBase = hexAddress_->isChecked() ? AddressBase::Hex : AddressBase::Decimal,
        .value = value_->text(),
        .valueType = type,
    };
}

void RegisterComposerPage::composeAndSend() {
    // The answer labels are reset before the new frame goes out.
    answerCommand_->setText(WaitText);
    answerFloat_->setText(WaitText);
    const ComposedRegisterFrame frame = composeRegisterFrame(input());
    // The log is cleared on each send, so it shows only this send and the answers that follow.
    log_->clearLines();
    const Language language = displayLanguage(main_);
    log_->appendLine(composerLogLine(frame, language));
    // A frame with problems is only logged, never sent.
    if (frame.ok())
        gateway_.sendCanFrame(frame.id.toLatin1(), frame.word1.toLatin1(), frame.word2.toLatin1());
    // This warning is added even after a successful send, since without a valid answer identifier
    // no answer will be shown.
    if (!answerId_)
        log_->appendLine(translated("请正确输入接收的CANID，否则无法显示收到的报文,", language));
}

void RegisterComposerPage::decodeRegisterAnswer(const CanFrame& frame) {
    // The comparison is numeric, so leading zeros in the received identifier do not matter. Any
    // frame on this identifier is explained, whether or not it answers this send.
    if (!answerId_ || hexToInt(frame.id) != *answerId_) return;
    const Language language = displayLanguage(main_);
    const RegisterAnswerText text = describeRegisterAnswer(frame.word1, frame.word2, language);
    answerCommand_->setText(text.command);
    answerFloat_->setText(text.floatValue);
    log_->appendLine(
        translated("收到报文：%1,%2,%3,", language).arg(frame.id, frame.word1, frame.word2));
}

}  // namespace bms
