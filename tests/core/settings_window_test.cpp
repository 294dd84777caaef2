// The main window's own settings: read from its settings folder as it is built, written there
// after every successful connect, except in demo mode.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "controls/control_index.h"
#include "core/product.h"
#include "core/session.h"
#include "core/settings_controls.h"
#include "core/settings_store.h"
#include "core/start_options.h"
#include "settings_files.h"
#include "settings_keyring.h"
#include "support/main_window_fixture.h"
#include "ui/main_window.h"

namespace bms {
namespace {

QString userFileOf(const StartOptions& options) {
    return QDir(settingsFolder(options)).filePath(QStringLiteral("bms_user.txt"));
}

// The settings the controls show, as the line they would be saved as. Serial port item 0 is
// the empty item on every machine.
std::string controlsLine(const MainWindow& window) {
    return settingsFromControls(window.controls()).format().toStdString();
}

TEST(SettingsWindowTest, ComesUpWithTheSettingsOfItsFolder) {
    const struct {
        const char* name;
        const char* file;  // nullptr: there is no settings file
        const char* controls;
        bool chinese;
    } cases[] = {
        // Not the form's initial Chinese: a start without a file is a file of no fields.
        {"no file", nullptr, ",0,,0,0,0,0,0,,", false},
        {"eight fields", "relay.example.com,8000,,123456789,1,0,1,1,",
         "relay.example.com,8000,,123456789,1,0,1,1,,", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const StartOptions options = test::isolatedStartOptions();
        if (test.file) {
            ASSERT_TRUE(QDir().mkpath(settingsFolder(options)));
            ASSERT_NO_FATAL_FAILURE(test::writeFile(userFileOf(options), test.file));
        }

        MainWindow window(options);
        const ControlIndex& controls = window.controls();
        EXPECT_EQ(controlsLine(window), test.controls);
        EXPECT_EQ(controls.get<QRadioButton>(QStringLiteral("简体中文单选框"))->isChecked(),
                  test.chinese);
        EXPECT_EQ(controls.get<QRadioButton>(QStringLiteral("英文单选框"))->isChecked(),
                  !test.chinese);
        EXPECT_EQ(window.windowTitle(),
                  test.chinese ? product::chineseTitle() : product::englishTitle());
        EXPECT_EQ(test::readFile(userFileOf(options)), test.file ? test.file : "<missing>");
    }
}

// In demo mode the link is the demo's: the file keeps the engineer's link (none yet, here) and
// takes only the choices, the language among them.
TEST(SettingsWindowTest, ASuccessfulConnectSavesTheSettingsAndInDemoModeOnlyTheChoices) {
    enum class Saved { Nothing, All, Choices };
    const struct {
        const char* name;
        bool demo;
        bool serverListens;
        Saved saved;
    } cases[] = {
        {"connected", false, true, Saved::All},
        {"refused", false, false, Saved::Nothing},
        {"connected in demo mode", true, true, Saved::Choices},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        StartOptions options = test::isolatedStartOptions();
        options.demo = test.demo;
        MainWindow window(options);
        test::CredentialAnswers startUp(test::credentialsOf(window));
        const ControlIndex& controls = window.controls();
        // The start-up read may fill the password box from the tests' shared entry; the connect
        // below saves an empty one.
        ASSERT_TRUE(startUp.waitLoadAnswered());
        controls.get<QLineEdit>(QStringLiteral("远程密码编辑框"))->clear();

        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        const QString port = QString::number(server.serverPort());
        if (!test.serverListens) server.close();
        controls.get<QRadioButton>(QStringLiteral("简体中文单选框"))->click();
        controls.get<QRadioButton>(QStringLiteral("网络通信单选框"))->click();
        controls.get<QComboBox>(QStringLiteral("网络模式选择框"))->setCurrentIndex(1);
        controls.get<QLineEdit>(QStringLiteral("服务器地址编辑框"))->setText("127.0.0.1");
        controls.get<QLineEdit>(QStringLiteral("服务器端口编辑框"))->setText(port);
        controls.get<QLineEdit>(QStringLiteral("BMC编号编辑框"))->setText("123456789");

        QSignalSpy opened(&window.session(), &Session::opened);
        controls.get<QAbstractButton>(QStringLiteral("通信按钮"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.session().connecting(); }));
        ASSERT_EQ(opened.size(), test.serverListens ? 1 : 0);
        const std::string expected =
            test.saved == Saved::All ? "127.0.0.1," + port.toStdString() + ",,123456789,1,0,1,1,,"
            : test.saved == Saved::Choices ? std::string(",0,,0,1,0,0,0,,")
                                           : std::string("<missing>");
        EXPECT_EQ(test::readFile(userFileOf(options)), expected);
    }
}

}  // namespace
}  // namespace bms
