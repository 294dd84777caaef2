#include "core/settings_store.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>

#include <utility>

#include "controls/control_index.h"
#include "controls/display_language.h"
#include "core/credential_store.h"
#include "core/frame_log.h"
#include "core/platform.h"
#include "core/settings_controls.h"
#include "core/start_options.h"

namespace bms {
namespace {

const QString kUserFileName = QStringLiteral("bms_user.txt");
const QString kFactoryFileName = QStringLiteral("BMS_Factory.txt");
const QString kPasswordBox = QStringLiteral("远程密码编辑框");
const QString kFactoryButtons[] = {QStringLiteral("打开出厂标定功能按钮"),
                                   QStringLiteral("BIC校准按钮")};

// A missing or unreadable file reads as the empty text.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

QString settingsFolder(const StartOptions& options) {
    return options.settingsDir.isEmpty() ? platform::userSettingsLocation() : options.settingsDir;
}

SettingsStore::SettingsStore(const ControlIndex& main, LanguageApplier applyLanguage, FrameLog& log,
                             CredentialStore& credentials, SettingsFolders folders, QObject* parent)
    : QObject(parent),
      main_(main),
      applyLanguage_(std::move(applyLanguage)),
      log_(log),
      credentials_(credentials),
      folders_(std::move(folders)) {
    connect(&credentials, &CredentialStore::passwordLoaded, this, &SettingsStore::fillPassword);
    connect(&credentials, &CredentialStore::stored, this, &SettingsStore::dropClearPassword);
    connect(&credentials, &CredentialStore::unavailable, this, &SettingsStore::reportNoStore);
}

QString SettingsStore::userFile() const {
    return QDir(folders_.settings).filePath(kUserFileName);
}

void SettingsStore::load() {
    // On first start the file an earlier version kept next to the program is taken over.
    const QString source =
        QFile::exists(userFile()) ? userFile() : QDir(folders_.program).filePath(kUserFileName);
    file_ = UserSettings::parse(readText(source));
    applySettingsToControls(file_, main_, applyLanguage_);
    loadPassword();
    loadFactoryMode();
}

void SettingsStore::loadPassword() {
    if (file_.clearPassword.isEmpty()) {
        credentials_.load();
        return;
    }
    // A file of an earlier version holds the password in clear: move it into the store; the
    // file loses it once the store has confirmed (dropClearPassword).
    main_.get<QLineEdit>(kPasswordBox)->setText(file_.clearPassword);
    credentials_.store(file_.clearPassword);
}

void SettingsStore::loadFactoryMode() {
    useFactoryText(readText(QDir(folders_.program).filePath(kFactoryFileName)));
}

void SettingsStore::useFactoryText(const QString& text) {
    factory_ = FactoryMode::fromFileText(text);
    for (const QString& button : kFactoryButtons)
        main_.get<QAbstractButton>(button)->setVisible(factory_.enabled);
}

void SettingsStore::save() {
    UserSettings settings = settingsFromControls(main_);
    // A clear password stays where it was until the store holds the password.
    settings.clearPassword = file_.clearPassword;
    file_ = settings;
    writeFile();
    credentials_.store(main_.get<QLineEdit>(kPasswordBox)->text());
}

void SettingsStore::saveChoices() {
    const UserSettings shown = settingsFromControls(main_);
    file_.chinese = shown.chinese;
    file_.autoReconnect = shown.autoReconnect;
    file_.answerDeadlineMs = shown.answerDeadlineMs;
    file_.verifyAfterSave = shown.verifyAfterSave;
    writeFile();
}

void SettingsStore::writeFile() {
    QDir().mkpath(folders_.settings);
    QSaveFile file(userFile());
    const QByteArray content = file_.format().toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return;
    if (log_.isActive())
        log_.logReceived(inDisplayLanguage(main_, "无法保存用户设置 %1：%2",
                                           "Could not save the user settings %1: %2")
                             .arg(QDir::toNativeSeparators(userFile()), file.errorString()));
}

void SettingsStore::fillPassword(const QString& password) {
    // What the engineer typed meanwhile wins over the stored password.
    auto* box = main_.get<QLineEdit>(kPasswordBox);
    if (box->text().isEmpty()) box->setText(password);
}

void SettingsStore::dropClearPassword(bool stored) {
    if (!stored || file_.clearPassword.isEmpty()) return;
    file_.clearPassword.clear();
    writeFile();
}

void SettingsStore::reportNoStore() {
    // Said once, to a monitor that is there to show it.
    if (reportedNoStore_ || !log_.isActive()) return;
    reportedNoStore_ = true;
    log_.logReceived(inDisplayLanguage(
        main_, "没有受保护的凭据存储：远程密码只保留到本次运行结束",
        "No protected credential store: the remote password is kept for this run only"));
}

}  // namespace bms
