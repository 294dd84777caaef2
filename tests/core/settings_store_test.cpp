// The user settings file and the factory-mode file against a real main window: what loading
// puts into the controls, what saving writes, where the files live, and the remote password's
// way into and out of the protected credential store.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <ostream>

#include "controls/form_state.h"
#include "core/credential_store.h"
#include "core/product.h"
#include "core/settings_controls.h"
#include "core/settings_store.h"
#include "settings_files.h"
#include "settings_keyring.h"
#include "support/main_window_fixture.h"
#include "support/programs.h"
#include "ui/language_switcher.h"

namespace bms {
namespace {

using test::readFile;
using test::writeFile;

const QString kUserFileName = QStringLiteral("bms_user.txt");
const QString kPasswordBox = QStringLiteral("远程密码编辑框");
const char kNoStoreEnglish[] =
    "No protected credential store: the remote password is kept for this run only";
const char kNoStoreChinese[] = "没有受保护的凭据存储：远程密码只保留到本次运行结束";

// The machine's own serial ports would make the expectations depend on it.
void useKnownSerialPorts(const MainWindow& window) {
    auto* ports = window.controls().get<QComboBox>(QStringLiteral("串口号选择框"));
    ports->clear();
    ports->addItems({"", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"});
}

// The settings the controls show, as the line they would be saved as.
std::string controlsLine(const MainWindow& window) {
    return settingsFromControls(window.controls()).format().toStdString();
}

// A window's own store reads the password of the tests' shared entry as the window is built,
// and fills the password box when it answers; that entry may hold what another test program
// connected with. Tests begin once it has answered, with the empty box of a first start.
void awaitStartUpPassword(MainWindow& window, test::CredentialAnswers& startUp) {
    ASSERT_TRUE(startUp.waitLoadAnswered());
    window.controls().get<QLineEdit>(kPasswordBox)->clear();
}

// The tool started again on the same folders and the same credential entry.
struct NextRun {
    explicit NextRun(const SettingsFolders& folders)
        : store(window.controls(), window.language().applier(), window.frameLog(), credentials,
                folders) {
        useKnownSerialPorts(window);
    }

    // What the earlier run left: the settings and the password.
    void load() {
        ASSERT_NO_FATAL_FAILURE(awaitStartUpPassword(window, startUp));
        store.load();
        ASSERT_TRUE(answers.waitLoaded());
    }
    QString password() const { return window.controls().get<QLineEdit>(kPasswordBox)->text(); }

    MainWindow window{test::isolatedStartOptions()};
    test::CredentialAnswers startUp{test::credentialsOf(window)};
    CredentialStore credentials{test::kTestCredentialService, test::credentialKeyOfThisTest()};
    test::CredentialAnswers answers{credentials};
    SettingsStore store;
};

class SettingsStoreTest : public test::MainWindowTest {
protected:
    SettingsStoreTest() { useKnownSerialPorts(window); }
    void SetUp() override { awaitStartUpPassword(window, startUp); }

    SettingsFolders folders() const { return {settingsDir.path(), programDir.path()}; }
    QString userFile() const { return settingsDir.filePath(kUserFileName); }
    QString programUserFile() const { return programDir.filePath(kUserFileName); }
    QLineEdit* passwordBox() { return window.controls().get<QLineEdit>(kPasswordBox); }
    qsizetype monitorLines(const char* text) const {
        return monitor.received.count(QString::fromUtf8(text));
    }
    void chooseChinese() { control<QRadioButton>("简体中文单选框")->click(); }

    // Loads and waits for the credential store's answer to the password read.
    void loadSettings() {
        store.load();
        ASSERT_TRUE(answers.waitLoaded());
    }
    void saveSettings() {
        store.save();
        ASSERT_TRUE(answers.waitStored());
    }

    test::CredentialAnswers startUp{test::credentialsOf(window)};
    QTemporaryDir settingsDir;
    QTemporaryDir programDir;
    CredentialStore credentials{test::kTestCredentialService, test::credentialKeyOfThisTest()};
    test::CredentialAnswers answers{credentials};
    SettingsStore store{window.controls(), window.language().applier(), window.frameLog(),
                        credentials, folders()};
};

struct LoadCase {
    const char* name;
    const char* file;  // nullptr: there is no settings file
    const char* controls;
};

void PrintTo(const LoadCase& test, std::ostream* out) {
    *out << (test.file ? test.file : "no file");
}

class SettingsLoadTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoadTest, PutsTheFileIntoTheControls) {
    const LoadCase& test = GetParam();
    if (test.file) writeFile(userFile(), test.file);
    loadSettings();

    EXPECT_EQ(controlsLine(window), test.controls);
    EXPECT_TRUE(passwordBox()->text().isEmpty());  // never a "0" from a short file
    // The language is applied as a click on its radio button would apply it.
    const bool chinese = control<QRadioButton>("简体中文单选框")->isChecked();
    EXPECT_NE(control<QRadioButton>("英文单选框")->isChecked(), chinese);
    EXPECT_EQ(window.windowTitle(), chinese ? product::chineseTitle() : product::englishTitle());
    EXPECT_EQ(monitorLines("English translation is for reference only"), chinese ? 0 : 1);
}

const LoadCase kLoadCases[] = {
    {"NoFile", nullptr, ",0,,0,0,0,0,0,,"},
    {"FourFields", "relay,8000,,123456789,", "relay,8000,,123456789,0,0,0,0,,"},
    {"EightFields", ",8000,,100000000,1,3,0,1,", ",8000,,100000000,1,3,0,1,/dev/ttyUSB0,"},
    {"LanguageTwo", ",1,,2,2,0,0,0,", ",1,,2,1,0,0,0,,"},
    {"IndexesAboveTheItems", ",1,,2,0,99,7,0,", ",1,,2,0,3,1,0,/dev/ttyUSB0,"},
    {"IndexesBelowTheItems", ",1,,2,0,-4,-1,1,", ",1,,2,0,0,0,1,,"},
    {"AutomaticReconnection", ",1,,2,0,0,0,1,,1,", ",1,,2,0,0,0,1,,1,"},
#ifndef Q_OS_WIN
    // Outside Windows the port's name wins over its index, when the list has it.
    {"PortName", ",1,,2,0,3,0,0,/dev/ttyS1,", ",1,,2,0,2,0,0,/dev/ttyS1,"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, TheStoredLinkReplacesTheCheckedOneAndLeavesTheSpeedAlone) {
    const struct {
        const char* before;
        const char* file;
        const char* checked;
        const char* unchecked;
    } cases[] = {
        {"串口通信单选框", ",1,,2,0,0,0,1,", "网络通信单选框", "串口通信单选框"},
        {"网络通信单选框", ",1,,2,0,0,0,0,", "串口通信单选框", "网络通信单选框"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        control<QRadioButton>(test.before)->setChecked(true);
        writeFile(userFile(), test.file);
        loadSettings();
        EXPECT_TRUE(control<QRadioButton>(test.checked)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(test.unchecked)->isChecked());
        EXPECT_TRUE(control<QRadioButton>("单选框115200")->isChecked());
    }
}

#ifndef Q_OS_WIN
TEST_F(SettingsStoreTest, AnUnknownPortNameIsTypedIntoAnEditableListOnly) {
    writeFile(userFile(), ",1,,2,0,2,0,0,/dev/ttyACM5,");
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        auto* ports = control<QComboBox>("串口号选择框");
        ports->setEditable(editable);
        ports->setCurrentIndex(0);
        loadSettings();
        EXPECT_EQ(ports->currentIndex(), 2);
        EXPECT_EQ(ports->currentText().toStdString(), editable ? "/dev/ttyACM5" : "/dev/ttyS1");
    }
}
#endif

TEST_F(SettingsStoreTest, SavesTheControlsWithTheChosenLink) {
    chooseChinese();
    control<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("relay.example.com"));
    control<QLineEdit>("服务器端口编辑框")->setText(QStringLiteral("8000"));
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("100000000"));
    control<QComboBox>("串口号选择框")->setCurrentIndex(3);
    control<QComboBox>("网络模式选择框")->setCurrentIndex(1);
    passwordBox()->setText(QStringLiteral("pw"));

    const struct {
        const char* link;
        const char* file;
    } cases[] = {
        {"串口通信单选框", "relay.example.com,8000,,100000000,1,3,1,0,/dev/ttyUSB0,"},
        {"网络通信单选框", "relay.example.com,8000,,100000000,1,3,1,1,/dev/ttyUSB0,"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.link);
        control<QRadioButton>(test.link)->setChecked(true);
        saveSettings();
        EXPECT_EQ(readFile(userFile()), test.file);
    }
}

TEST_F(SettingsStoreTest, SavedSettingsComeBackInTheNextRun) {
    control<QRadioButton>("英文单选框")->click();
    control<QRadioButton>("网络通信单选框")->click();
    control<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("10.0.0.7"));
    control<QLineEdit>("服务器端口编辑框")->setText(QStringLiteral("502"));
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("123456789"));
    control<QComboBox>("串口号选择框")->setCurrentIndex(2);
    control<QComboBox>("网络模式选择框")->setCurrentIndex(1);
    saveSettings();

    NextRun next(folders());
    ASSERT_NO_FATAL_FAILURE(next.load());
    EXPECT_EQ(controlsLine(next.window), controlsLine(window));
    EXPECT_EQ(controlsLine(window), "10.0.0.7,502,,123456789,0,2,1,1,/dev/ttyS1,");
}

TEST_F(SettingsStoreTest, FirstStartTakesOverTheFileBesideTheProgramWithoutChangingIt) {
    const QByteArray old = ",9000,,5,0,2,1,1,";
    writeFile(programUserFile(), old);
    loadSettings();
    EXPECT_EQ(control<QLineEdit>("服务器端口编辑框")->text().toStdString(), "9000");

    control<QLineEdit>("服务器端口编辑框")->setText(QStringLiteral("9100"));
    saveSettings();
    EXPECT_EQ(readFile(userFile()), ",9100,,5,0,2,1,1,/dev/ttyS1,");
    EXPECT_EQ(readFile(programUserFile()), old.toStdString());
}

TEST_F(SettingsStoreTest, TheUserFileWinsOverTheOneBesideTheProgram) {
    writeFile(programUserFile(), ",9000,,5,0,2,1,1,");
    writeFile(userFile(), ",9100,,6,0,3,0,0,");
    loadSettings();
    EXPECT_EQ(controlsLine(window), ",9100,,6,0,3,0,0,/dev/ttyUSB0,");
}

// Also below a profile whose path has spaces and Chinese letters, as a user named 张伟 has.
TEST_F(SettingsStoreTest, SavingCreatesTheSettingsFolder) {
    chooseChinese();
    for (const char* folder : {"new/folder", "Users/张伟/App Data/bms tool"}) {
        SCOPED_TRACE(folder);
        const QString nested = settingsDir.filePath(QString::fromUtf8(folder));
        SettingsStore nestedStore(window.controls(), window.language().applier(), window.frameLog(),
                                  credentials, {nested, programDir.path()});
        nestedStore.save();
        ASSERT_TRUE(answers.waitStored());
        // The controls of a start without a settings file, switched to Chinese.
        EXPECT_EQ(readFile(QDir(nested).filePath(kUserFileName)), ",0,,0,1,0,0,0,,");
    }
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedToTheMonitorAndOtherwiseIgnored) {
    // A file where the folder should be: neither the folder nor the file can be made.
    const QString blocked = settingsDir.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "x");
    chooseChinese();  // the report is in the language shown
    SettingsStore blockedStore(window.controls(), window.language().applier(), window.frameLog(),
                               credentials, {blocked, programDir.path()});
    const qsizetype before = monitor.received.size();
    blockedStore.save();
    ASSERT_EQ(monitor.received.size(), before + 1);
    EXPECT_TRUE(monitor.received.constLast().startsWith(QStringLiteral("无法保存用户设置")))
        << monitor.received.constLast().toStdString();
    EXPECT_TRUE(monitor.received.constLast().contains(blocked));
    EXPECT_EQ(readFile(blocked), "x");
    ASSERT_TRUE(answers.waitStored());
}

TEST_F(SettingsStoreTest, FactoryModeFileWithAnyTextShowsTheCalibrationButtons) {
    const QString factoryFile = programDir.filePath(QStringLiteral("BMS_Factory.txt"));
    // Only six hex digits, trimmed, make a prefix the factory requests may lead with.
    const struct {
        const char* name;
        const char* content;  // nullptr: no file
        bool shown;
        const char* prefix;
    } cases[] = {
        {"valid prefix", "09A030", true, "09A030"},
        {"trailing line end", "09A030\r\n", true, "09A030"},
        {"blanks around", " 09a030 \n", true, "09A030"},
        {"lower case", "09a0fe", true, "09A0FE"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "09A030\n",
         true, "09A030"},
        {"five digits", "09A03", true, ""},
        {"seven digits", "09A0300", true, ""},
        {"not hex", "09A0G0", true, ""},
        {"inner blank", "09A 030", true, ""},
        {"full-width digits",
         "\xEF\xBC\x90"
         "9A030",
         true, ""},
        {"absent", nullptr, false, ""},
        {"only a line end", "\n", true, ""},
        {"empty", "", false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QFile::remove(factoryFile);
        if (test.content) writeFile(factoryFile, test.content);
        loadSettings();
        const FactoryMode& mode = store.factoryMode();
        EXPECT_EQ(mode.enabled, test.shown);
        EXPECT_EQ(mode.prefix.toStdString(), test.prefix);
        EXPECT_EQ(mode.canSend(), *test.prefix != 0);
        EXPECT_EQ(shownInForm(control<QPushButton>("打开出厂标定功能按钮"), &window), test.shown);
        EXPECT_EQ(shownInForm(control<QPushButton>("BIC校准按钮"), &window), test.shown);
    }
}

// These need the protected store.
class SettingsPasswordTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        test::requireCredentialStore();
        if (!IsSkipped() && !HasFatalFailure()) SettingsStoreTest::SetUp();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        credentials.store(QString());
        EXPECT_TRUE(answers.waitStored());
    }
};

TEST_F(SettingsPasswordTest, TheSavedPasswordComesBackFromTheStoreNotFromTheFile) {
    passwordBox()->setText(QStringLiteral("s3cret,x"));
    saveSettings();
    EXPECT_EQ(answers.stored.constLast().at(0).toBool(), true);
    EXPECT_EQ(readFile(userFile()).find("s3cret"), std::string::npos) << readFile(userFile());

    NextRun next(folders());
    ASSERT_NO_FATAL_FAILURE(next.load());
    EXPECT_EQ(next.password().toStdString(), "s3cret,x");
}

TEST_F(SettingsPasswordTest, WithoutAFileThePasswordBoxWaitsForTheStore) {
    credentials.store(QStringLiteral("kept"));
    ASSERT_TRUE(answers.waitStored());

    store.load();
    EXPECT_TRUE(passwordBox()->text().isEmpty());
    ASSERT_TRUE(answers.waitLoaded());
    EXPECT_EQ(passwordBox()->text().toStdString(), "kept");
}

TEST_F(SettingsPasswordTest, APasswordTypedMeanwhileWinsOverTheStoredOne) {
    credentials.store(QStringLiteral("old"));
    ASSERT_TRUE(answers.waitStored());

    store.load();
    passwordBox()->setText(QStringLiteral("new"));
    ASSERT_TRUE(answers.waitLoaded());
    EXPECT_EQ(passwordBox()->text().toStdString(), "new");
}

TEST_F(SettingsPasswordTest, AClearPasswordLeavesTheFileOnceTheStoreHasIt) {
    writeFile(userFile(), "relay,8000,legacy,5,1,2,1,1,");
    store.load();
    EXPECT_EQ(passwordBox()->text().toStdString(), "legacy");
    EXPECT_EQ(readFile(userFile()), "relay,8000,legacy,5,1,2,1,1,");  // not before the store

    ASSERT_TRUE(answers.waitStored());
    EXPECT_EQ(answers.stored.constLast().at(0).toBool(), true);
    EXPECT_EQ(readFile(userFile()), "relay,8000,,5,1,2,1,1,,");

    NextRun next(folders());
    ASSERT_NO_FATAL_FAILURE(next.load());
    EXPECT_EQ(next.password().toStdString(), "legacy");
}

// These run again in a child process that cannot reach any store. There the window's own
// store has said so once by the time a test begins, answering its start-up read in the
// English of a start without a settings file; the tests' store must say so once more, however
// often it is told.
using SettingsWithoutStoreTest = SettingsStoreTest;

TEST_F(SettingsWithoutStoreTest, ThePasswordIsKeptForThisRunOnlyAndTheMonitorSaysSoOnce) {
    if (test::onWindows())
        GTEST_SKIP() << "Windows' Credential Manager cannot be taken away from a process";
    if (test::passedInChildWithoutStore()) return;
    ASSERT_EQ(startUp.unavailable.size(), 1);
    ASSERT_EQ(monitorLines(kNoStoreEnglish), 1);

    loadSettings();
    ASSERT_EQ(answers.unavailable.size(), 1);
    EXPECT_TRUE(passwordBox()->text().isEmpty());

    passwordBox()->setText(QStringLiteral("pw"));
    saveSettings();
    EXPECT_EQ(answers.unavailable.size(), 2);
    EXPECT_EQ(answers.stored.constLast().at(0).toBool(), false);
    EXPECT_EQ(passwordBox()->text().toStdString(), "pw");
    EXPECT_EQ(readFile(userFile()), ",0,,0,0,0,0,0,,");
    EXPECT_EQ(monitorLines(kNoStoreEnglish), 2);  // English: the file-less default
    EXPECT_EQ(monitorLines(kNoStoreChinese), 0);
}

TEST_F(SettingsWithoutStoreTest, AClearPasswordStaysInTheFile) {
    if (test::onWindows())
        GTEST_SKIP() << "Windows' Credential Manager cannot be taken away from a process";
    if (test::passedInChildWithoutStore()) return;
    ASSERT_EQ(monitorLines(kNoStoreEnglish), 1);

    writeFile(userFile(), "relay,8000,legacy,5,1,0,0,0,");
    store.load();
    ASSERT_TRUE(answers.waitStored());
    EXPECT_EQ(answers.stored.constLast().at(0).toBool(), false);
    EXPECT_EQ(passwordBox()->text().toStdString(), "legacy");
    EXPECT_EQ(readFile(userFile()), "relay,8000,legacy,5,1,0,0,0,");

    saveSettings();
    EXPECT_EQ(answers.unavailable.size(), 2);
    EXPECT_EQ(readFile(userFile()), "relay,8000,legacy,5,1,0,0,0,,");
    EXPECT_EQ(monitorLines(kNoStoreChinese), 1);
    EXPECT_EQ(monitorLines(kNoStoreEnglish), 1);
}

}  // namespace
}  // namespace bms
