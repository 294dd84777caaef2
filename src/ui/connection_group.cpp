// The left column of the main window: the language choice and the connection settings.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/colours.h"
#include "controls/widgets.h"
#include "core/platform.h"
#include "ui/main_window_pages.h"

namespace bms {
namespace {

// Radio buttons that exclude each other whatever else shares their container.
void exclusive(QWidget* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* button : buttons) group->addButton(button);
}

}  // namespace

QWidget* buildLanguageGroup() {
    auto* group = makeGroup("分组框2", "语言 language");
    auto* layout = new QVBoxLayout(group);
    auto* english = makeRadio("英文单选框", "English");
    auto* chinese = makeRadio("简体中文单选框", "简体中文");
    chinese->setChecked(true);
    exclusive(group, {english, chinese});
    layout->addWidget(english);
    layout->addWidget(chinese);
    return group;
}

namespace {

QComboBox* buildSerialPortList() {
    auto* ports = makeCombo("串口号选择框", {""});
    ports->addItems(platform::serialPortItems());
    ports->setEditable(platform::serialPortIsTyped());
    return ports;
}

QWidget* buildBaudGroup() {
    auto* group = makeGroup("分组框8", "");
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* fast = makeRadio("单选框115200", "115200");
    fast->setChecked(true);
    auto* slow = makeRadio("单选框9600", "9600");
    exclusive(group, {fast, slow});
    layout->addWidget(fast);
    layout->addWidget(slow);
    return group;
}

// A counter row: flash label, count, zero button. The count has the room between the two, so
// that it counts into the millions without widening the column.
void addCounterRow(QGridLayout* grid, int row, const char* flash, const char* flashCaption,
                   const char* count, const char* zero, quint32 restingColour) {
    auto* flashLabel = makeLabel(flash, flashCaption);
    flashLabel->setAlignment(Qt::AlignCenter);
    flashLabel->setMinimumWidth(40);
    setBackground(flashLabel, restingColour);
    auto* line = new QHBoxLayout;
    line->addWidget(flashLabel);
    line->addWidget(makeValueLabel(count, "0", {.widest = "0000000"}), 1);
    line->addWidget(makeButton(zero, "清零"));
    grid->addLayout(line, row, 0, 1, 3);
}

}  // namespace

QWidget* buildConnectionGroup() {
    auto* group = makeGroup("连接设置单选框", "连接设置");
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(3);
    int row = 0;

    auto* serial = makeRadio("串口通信单选框", "串口/485/CAN");
    serial->setChecked(true);
    auto* network = makeRadio("网络通信单选框", "网络/IP");
    exclusive(group, {serial, network});
    grid->addWidget(serial, row++, 0, 1, 3);
    grid->addWidget(makeLabel("串口号标签", "串口号"), row, 0);
    grid->addWidget(buildSerialPortList(), row++, 1, 1, 2);
    grid->addWidget(buildBaudGroup(), row++, 0, 1, 3);

    grid->addWidget(network, row++, 0, 1, 3);
    grid->addWidget(makeCombo("网络模式选择框", {"Remote network", "Direct network"}), row++, 0, 1,
                    3);
    grid->addWidget(makeLabel("网络地址标签", "网络地址"), row, 0);
    grid->addWidget(makeEdit("服务器地址编辑框"), row++, 1, 1, 2);
    grid->addWidget(makeLabel("服务器端口标签", "端口"), row, 0);
    grid->addWidget(makeEdit("服务器端口编辑框"), row++, 1, 1, 2);
    grid->addWidget(makeLabel("远程密码标签", "密码"), row, 0);
    auto* password = makeEdit("远程密码编辑框");
    password->setEchoMode(QLineEdit::Password);
    grid->addWidget(password, row++, 1, 1, 2);
    grid->addWidget(makeLabel("BMC编号标签", "BMC编号"), row, 0);
    grid->addWidget(makeEdit("BMC编号编辑框"), row++, 1, 1, 2);

    grid->addWidget(makeButton("通信按钮", "开始"), row++, 0, 1, 3);
    // Kept with the user settings; not locked, so that it can be chosen while connected.
    grid->addWidget(makeCheck("autoReconnectCheckBox", "自动重连"), row++, 0, 1, 3);
    // How long a request waits for its answer, and whether a save is read back: kept with the
    // user settings, and not locked either.
    grid->addWidget(makeLabel("answerDeadlineLabel", "应答期限（秒）"), row, 0, 1, 2);
    auto* deadline = makeEdit("answerDeadlineEdit");
    deadline->setText(QStringLiteral("2"));
    grid->addWidget(deadline, row++, 2);
    auto* verify = makeCheck("verifyAfterSaveCheckBox", "保存后回读核对");
    verify->setChecked(true);
    grid->addWidget(verify, row++, 0, 1, 3);
    addCounterRow(grid, row++, "TX标签", "TX", "发送计数标签", "清零发送计数按钮", colour::Red);
    addCounterRow(grid, row++, "RX标签", "RX", "接收计数标签", "清零接收计数按钮", colour::Green);

    auto* lamps = new QHBoxLayout;
    lamps->addWidget(makeLamp("串口状态显示"));
    lamps->addWidget(makeLamp("网络状态显示"));
    auto* errorLamp = makeLabel("错误指示灯标签", "");
    errorLamp->setAlignment(Qt::AlignCenter);
    errorLamp->setMinimumWidth(40);
    setBackground(errorLamp, colour::LightGrey);
    lamps->addWidget(errorLamp, 1);
    grid->addLayout(lamps, row++, 0, 1, 3);

    auto* logo = named<QLabel>("客户LOGO图片框");
    logo->hide();
    grid->addWidget(logo, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    return group;
}

}  // namespace bms
