#pragma once

// The user settings between runs: "bms_user.txt" in the settings folder (read at start-up,
// written after every successful connect), the remote password in the protected credential
// store, and the factory-mode file "BMS_Factory.txt" that reveals the calibration functions.

#include <QObject>
#include <QString>

#include "controls/display_language.h"
#include "core/factory_mode.h"
#include "core/user_settings.h"

namespace bms {

class ControlIndex;
class CredentialStore;
class FrameLog;
struct StartOptions;

struct SettingsFolders {
    QString settings;  // where "bms_user.txt" is kept (created when first written)
    // The program's own folder: holds "BMS_Factory.txt", and possibly a "bms_user.txt" of an
    // earlier version, which is read on first start but never changed.
    QString program;
};

// --settings-dir when given, else the per-user configuration folder.
QString settingsFolder(const StartOptions& options);

class SettingsStore : public QObject {
    Q_OBJECT
public:
    SettingsStore(const ControlIndex& main, LanguageApplier applyLanguage, FrameLog& log,
                  CredentialStore& credentials, SettingsFolders folders, QObject* parent = nullptr);

    // At start-up: the user settings into the controls (the password follows when the
    // credential store answers), then the factory-mode file.
    void load();
    // After a link has opened. A write that fails is reported to the frame monitor only.
    void save();
    // The engineer's own choices as the controls show them (language, reconnection, answer
    // deadline, verification), with the link and the password as they were: for a run whose
    // link (the demo's simulated BMC) is no setting of the engineer's.
    void saveChoices();
    // What the factory-mode file says; disabled when there is none. The reference stays valid
    // as long as the store.
    const FactoryMode& factoryMode() const { return factory_; }
    // Reads the factory-mode file and shows or hides the factory buttons (part of load).
    void loadFactoryMode();
    // The same for a factory-mode file holding `text`.
    void useFactoryText(const QString& text);

private:
    QString userFile() const;
    void loadPassword();
    void writeFile();
    void fillPassword(const QString& password);
    void dropClearPassword(bool stored);
    void reportNoStore();

    const ControlIndex& main_;
    LanguageApplier applyLanguage_;
    FrameLog& log_;
    CredentialStore& credentials_;
    SettingsFolders folders_;
    UserSettings file_;  // what the user settings file holds, as last read or written
    FactoryMode factory_;
    bool reportedNoStore_ = false;
};

}  // namespace bms
