/*
 * Copies UserSettings to and from the main window's connection, language and request controls,
 * located by object name. settingsFromControls reads the current state of every control.
 * applySettingsToControls writes it back, calling the language applier right after setting the
 * language radio buttons and clamping combo box indexes. followRequestSettings binds the request
 * tracker to the deadline box and the verification checkbox. It then pushes their current values
 * once, so the tracker matches the controls before any edit.
 */
#include "core/settings_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/control_index.h"
#include "core/platform.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

// Reading and writing use these same object names, so settings always round-trip through the same
// controls.
const QString kAddress = QStringLiteral("服务器地址编辑框");
const QString kPort = QStringLiteral("服务器端口编辑框");
const QString kBmcNumber = QStringLiteral("BMC编号编辑框");
const QString kChinese = QStringLiteral("简体中文单选框");
const QString kEnglish = QStringLiteral("英文单选框");
const QString kSerialPort = QStringLiteral("串口号选择框");
const QString kNetworkMode = QStringLiteral("网络模式选择框");
const QString kSerialLink = QStringLiteral("串口通信单选框");
const QString kNetworkLink = QStringLiteral("网络通信单选框");
const QString kAutoReconnect = QStringLiteral("autoReconnectCheckBox");
const QString kAnswerDeadline = QStringLiteral("answerDeadlineEdit");
const QString kVerify = QStringLiteral("verifyAfterSaveCheckBox");

// Both buttons are set: Qt's automatic exclusivity also counts the radio buttons of nested
// groups (the speed buttons sit inside the connection group), so checking one alone can leave
// the other checked too.
void choose(const ControlIndex& main, const QString& checked, const QString& unchecked) {
    main.get<QRadioButton>(checked)->setChecked(true);
    main.get<QRadioButton>(unchecked)->setChecked(false);
}

// Example: with 3 items, index 7 selects item 2 and index -1 selects item 0; qMax keeps the upper
// bound at 0 for an empty list.
void selectClamped(QComboBox* list, int index) {
    list->setCurrentIndex(qBound(0, index, qMax(0, list->count() - 1)));
}

void selectSerialPort(QComboBox* ports, const UserSettings& settings) {
    // The stored index is applied first. Where ports are found by name, a matching name then
    // overrides it, and an editable list without that name takes it as typed text.
    selectClamped(ports, settings.serialPortIndex);
    const QString& name = settings.serialPortName;
    // An empty name, or a platform that does not look ports up by name, keeps the clamped index.
    if (name.isEmpty() || !platform::serialPortIsFoundByName()) return;
    const int item = ports->findText(name, Qt::MatchExactly);
    if (item >= 0)
        ports->setCurrentIndex(item);
    else if (ports->isEditable())
        ports->setEditText(name);
}

}  // namespace

UserSettings settingsFromControls(const ControlIndex& main) {
    UserSettings settings;
    settings.serverAddress = main.get<QLineEdit>(kAddress)->text();
    settings.serverPort = main.get<QLineEdit>(kPort)->text();
    settings.bmcNumber = main.get<QLineEdit>(kBmcNumber)->text();
    settings.chinese = main.get<QRadioButton>(kChinese)->isChecked();
    auto* ports = main.get<QComboBox>(kSerialPort);
    // Both the index and the text are saved, so applying can use either, depending on the
    // platform.
    settings.serialPortIndex = ports->currentIndex();
    settings.serialPortName = ports->currentText();
    settings.networkModeIndex = main.get<QComboBox>(kNetworkMode)->currentIndex();
    settings.serialLink = main.get<QRadioButton>(kSerialLink)->isChecked();
    settings.autoReconnect = main.get<QCheckBox>(kAutoReconnect)->isChecked();
    // The seconds text is converted to milliseconds by UserSettings, the same conversion
    // followRequestSettings uses.
    settings.answerDeadlineMs =
        UserSettings::deadlineFromSeconds(main.get<QLineEdit>(kAnswerDeadline)->text());
    settings.verifyAfterSave = main.get<QCheckBox>(kVerify)->isChecked();
    return settings;
}

void applySettingsToControls(const UserSettings& settings, const ControlIndex& main,
                             const LanguageApplier& applyLanguage) {
    main.get<QLineEdit>(kAddress)->setText(settings.serverAddress);
    main.get<QLineEdit>(kPort)->setText(settings.serverPort);
    main.get<QLineEdit>(kBmcNumber)->setText(settings.bmcNumber);

    choose(main, settings.chinese ? kChinese : kEnglish, settings.chinese ? kEnglish : kChinese);
    // The language is applied only after both radio buttons hold their final states.
    applyLanguage(settings.chinese ? Language::Chinese : Language::English);

    selectSerialPort(main.get<QComboBox>(kSerialPort), settings);
    selectClamped(main.get<QComboBox>(kNetworkMode), settings.networkModeIndex);
    choose(main, settings.serialLink ? kSerialLink : kNetworkLink,
           settings.serialLink ? kNetworkLink : kSerialLink);
    main.get<QCheckBox>(kAutoReconnect)->setChecked(settings.autoReconnect);
    main.get<QLineEdit>(kAnswerDeadline)
        ->setText(UserSettings::secondsText(settings.answerDeadlineMs));
    main.get<QCheckBox>(kVerify)->setChecked(settings.verifyAfterSave);
}

void followRequestSettings(const ControlIndex& main, RequestTracker& tracker) {
    auto* deadline = main.get<QLineEdit>(kAnswerDeadline);
    auto* verify = main.get<QCheckBox>(kVerify);
    // Runs on every text change, so the tracker follows each keystroke.
    const auto applyDeadline = [deadline, &tracker] {
        tracker.setDeadline(UserSettings::deadlineFromSeconds(deadline->text()));
    };
    // The tracker is the context object, so these connections are removed once the tracker is
    // destroyed.
    QObject::connect(deadline, &QLineEdit::textChanged, &tracker, applyDeadline);
    QObject::connect(deadline, &QLineEdit::editingFinished, &tracker, [deadline, &tracker] {
        // On leaving the box, its text is replaced by the deadline the tracker actually holds.
        deadline->setText(UserSettings::secondsText(tracker.deadline()));
    });
    QObject::connect(verify, &QCheckBox::toggled, &tracker,
                     [&tracker](bool on) { tracker.setVerification(on); });
    // Initial push, since neither signal fires for values that were already set.
    applyDeadline();
    tracker.setVerification(verify->isChecked());
}

}  // namespace bms
