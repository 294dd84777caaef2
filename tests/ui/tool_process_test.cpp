// The tool as engineers start it: its command line, its scripts and its exit status.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/programs.h"

namespace bms {
namespace {

class ToolProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = test::programPath("bms-tool");
        ASSERT_TRUE(dir_.isValid());
    }

    QString writeScript(const QString& text) {
        const QString path = dir_.filePath(QStringLiteral("script.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    struct Result {
        int status = -1;
        QString out;
        QString err;
    };

    // Runs the tool with its settings kept in the test's own folder.
    Result run(QStringList arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        arguments << QStringLiteral("--settings-dir") << dir_.path();
        QProcess tool;
        tool.setProcessEnvironment(environment);
        // Text mode reads the "\r\n" that ends a line on Windows as "\n".
        tool.start(program_, arguments, QIODevice::ReadWrite | QIODevice::Text);
        EXPECT_TRUE(tool.waitForFinished(60000)) << "the tool did not end";
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QString program_;
    QTemporaryDir dir_;
};

TEST_F(ToolProcessTest, AScriptEndingInQuitEndsTheToolWithItsSnapshotWritten) {
    const QString snapshot = dir_.filePath(QStringLiteral("pack.json"));
    const QString script = writeScript(QStringLiteral("open LocationWindow\n"
                                                      "select MainWindow 总选择夹 2\n"
                                                      "snapshot %1\n"
                                                      "quit\n")
                                           .arg(snapshot));
    const Result result = run({QStringLiteral("--script"), script});
    EXPECT_EQ(result.status, 0) << qPrintable(result.err);
    EXPECT_TRUE(QFile::exists(snapshot));
}

// The demo keeps the engineer's choices as any run does; its own simulated link is not kept,
// so the engineer's link survives a demo.
TEST_F(ToolProcessTest, TheDemoKeepsTheUserSettingsButNotItsOwnLink) {
    const QString settings = dir_.filePath(QStringLiteral("bms_user.txt"));
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("relay.example,9000,,123456789,0,3,0,1,");
    }
    const QString script =
        writeScript(QStringLiteral("click MainWindow 简体中文单选框\n"
                                   "check MainWindow autoReconnectCheckBox on\n"
                                   "quit\n"));
    const Result demo = run({QStringLiteral("--demo"), QStringLiteral("--script"), script});
    ASSERT_EQ(demo.status, 0) << qPrintable(demo.err);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("relay.example,9000,,123456789,1,3,0,1,,1,"));

    // The next run, demo or not, starts in Chinese.
    const QString snapshot = dir_.filePath(QStringLiteral("next.json"));
    const Result next = run({QStringLiteral("--script"),
                             writeScript(QStringLiteral("snapshot %1\nquit\n").arg(snapshot))});
    ASSERT_EQ(next.status, 0) << qPrintable(next.err);
    QFile shot(snapshot);
    ASSERT_TRUE(shot.open(QIODevice::ReadOnly));
    const QJsonObject main =
        QJsonDocument::fromJson(shot.readAll())[QStringLiteral("windows")][0].toObject();
    const QJsonObject controls = main[QStringLiteral("controls")].toObject();
    EXPECT_TRUE(controls[QStringLiteral("简体中文单选框")][QStringLiteral("checked")].toBool());
    EXPECT_EQ(controls[QStringLiteral("服务器地址编辑框")][QStringLiteral("text")].toString(),
              QStringLiteral("relay.example"));
}

TEST_F(ToolProcessTest, AScriptThatCannotGoOnEndsTheToolWithStatus2) {
    struct Case {
        const char* what;
        const char* faultyLine;
    };
    const Case cases[] = {
        {"unknown control", "click MainWindow 不存在的按钮"},
        {"malformed line", "select MainWindow 总选择夹"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const QString script = writeScript(
            QStringLiteral("# step 1\n%1\nquit\n").arg(QString::fromUtf8(test.faultyLine)));
        const Result result = run({QStringLiteral("--script"), script});
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.contains(script + QStringLiteral(":2: "))) << qPrintable(result.err);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(test.faultyLine)))
            << qPrintable(result.err);
    }
}

TEST_F(ToolProcessTest, RefusesAScriptItCannotRead) {
    const Result result =
        run({QStringLiteral("--script"), dir_.filePath(QStringLiteral("none.txt"))});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("none.txt"))) << qPrintable(result.err);
}

TEST_F(ToolProcessTest, QuitAfterEndsTheToolNormally) {
    const Result result = run({QStringLiteral("--quit-after"), QStringLiteral("200")});
    EXPECT_EQ(result.status, 0) << qPrintable(result.err);
}

// A string of the program's version resource: the UTF-16 key, its end and the padding to the
// next four-byte boundary, then the value up to its end.
QString versionResourceString(const QByteArray& program, const char* key) {
    const QString name = QString::fromLatin1(key) + QChar(0);
    const QByteArray keyBytes(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    qsizetype at = program.indexOf(keyBytes);
    if (at < 0) return {};
    at += keyBytes.size();
    while (at + 1 < program.size() && program[at] == 0 && program[at + 1] == 0) at += 2;
    QString value;
    for (; at + 1 < program.size(); at += 2) {
        const char16_t unit = char16_t(uchar(program[at]) | (uchar(program[at + 1]) << 8));
        if (unit == 0) break;
        value.append(QChar(unit));
    }
    return value;
}

// Windows shows the version of the program's resource in its properties and in the list of
// installed programs: the same one that --version prints.
TEST_F(ToolProcessTest, TheWindowsVersionResourceSaysWhatVersionPrints) {
    if (!program_.endsWith(QStringLiteral(".exe")))
        GTEST_SKIP() << "only a Windows program carries a version resource";
    QFile file(program_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Result version = run({QStringLiteral("--version")});
    for (const char* key : {"FileVersion", "ProductVersion"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(QStringLiteral("bms-tool ") + versionResourceString(bytes, key),
                  version.out.trimmed());
    }
}

TEST_F(ToolProcessTest, AnswersHelpAndVersionAndRefusesBadArguments) {
    const Result help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--script", "--settings-dir", "--quit-after", "--demo"})
        EXPECT_TRUE(help.out.contains(QLatin1StringView(option))) << option;

    const Result version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("bms-tool "))) << qPrintable(version.out);
    // The about page shows the same line, so that a screenshot tells the version too.
    const QString snapshot = dir_.filePath(QStringLiteral("about.json"));
    const Result about = run({QStringLiteral("--script"),
                              writeScript(QStringLiteral("snapshot %1\nquit\n").arg(snapshot))});
    ASSERT_EQ(about.status, 0) << qPrintable(about.err);
    QFile file(snapshot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject mainWindow =
        QJsonDocument::fromJson(file.readAll())[QStringLiteral("windows")][0].toObject();
    EXPECT_EQ(mainWindow[QStringLiteral("controls")][QStringLiteral("aboutVersionLabel")]
                        [QStringLiteral("text")]
                            .toString(),
              version.out.trimmed());

    const Result bad = run({QStringLiteral("--quit-after"), QStringLiteral("soon")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("soon"))) << qPrintable(bad.err);
}

// A packager or a script on a machine without a display still gets its answers: the X11 platform
// is asked for with no X server to reach, which would abort a GUI start.
TEST_F(ToolProcessTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    headless.remove(QStringLiteral("DISPLAY"));
    headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
    headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* option : {"--help", "-h", "--version", "-v"}) {
        SCOPED_TRACE(option);
        const Result result = run({QString::fromLatin1(option)}, headless);
        EXPECT_EQ(result.status, 0) << qPrintable(result.err);
        EXPECT_TRUE(result.out.contains(QStringLiteral("bms-tool"))) << qPrintable(result.out);
    }
    const Result bad = run({QStringLiteral("--help"), QStringLiteral("--colour")}, headless);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("colour"))) << qPrintable(bad.err);
}

}  // namespace
}  // namespace bms
