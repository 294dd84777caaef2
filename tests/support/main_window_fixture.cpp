/*
 * Helpers for main-window tests: start options that give each window its own settings folder and
 * credential entry, reading the text of a named label, edit box or button, and fixture methods
 * that set the link and connection controls directly.
 */
#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace bms::test {

StartOptions isolatedStartOptions() {
    static QTemporaryDir root;
    static int next = 0;
    StartOptions options;
    // Each call takes the next number, so windows made in one process get folders 0, 1, 2 and so
    // on under one temporary root that lasts as long as the process.
    options.settingsDir = root.filePath(QString::number(next++));
    // One entry per window: test programs run in parallel and save passwords on connect.
    options.credentialService = QStringLiteral("bms-tool-tests-%1-%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(next - 1);
    return options;
}

QString controlText(const ControlIndex& controls, const char* name) {
    QWidget* widget = controls.widget(QString::fromUtf8(name));
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    // A control of none of these types fails the test and yields an empty string.
    ADD_FAILURE() << name << " has no text";
    return {};
}

void MainWindowTest::markConnected(bool open) {
    control<QAbstractButton>("通信按钮")
        ->setText(open ? QStringLiteral("Stop") : QStringLiteral("Start"));
}

void MainWindowTest::useSerialLink() {
    control<QRadioButton>("串口通信单选框")->setChecked(true);
}

void MainWindowTest::useNetworkLink(int mode) {
    control<QRadioButton>("网络通信单选框")->setChecked(true);
    control<QComboBox>("网络模式选择框")->setCurrentIndex(mode);
}

}  // namespace bms::test
