// Scripts driving the tool in process: the commands act on the controls as a user would, and
// a script that cannot go on stops with the line that failed.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "controls/control_index.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/product.h"
#include "support/main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/script_runner.h"

namespace bms {
namespace {

// How a script ended: not loaded (loadError set), stopped with an exit status, or ran to its
// end and left the tool running.
struct Outcome {
    // Set when load() fails; the script then never starts and the other fields keep their
    // defaults.
    QString loadError;
    // The first argument of exitRequested. It is empty when the script ended without quitting or
    // never loaded.
    std::optional<int> exitStatus;
    bool reachedEnd = false;
    QString message;  // the runner's error message
};

// Each test gets a temporary folder for scripts and snapshots and a main window started with
// isolated options.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Every script and snapshot is written into this folder, so the tests cannot run without it.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    Outcome run(const QString& script) { return run(main_, script); }

    // Writes the script as UTF-8 to commands.txt, replacing the previous one, then loads it. If
    // load fails, only loadError is returned. Otherwise the runner starts and the test waits up to
    // 10 s for exitRequested or finished.
    Outcome run(MainWindow& main, const QString& script) {
        scriptPath_ = path(QStringLiteral("commands.txt"));
        QFile file(scriptPath_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();

        ScriptRunner runner(main);
        Outcome outcome;
        if (!runner.load(scriptPath_, &outcome.loadError)) return outcome;
        // The spies are attached before start(), so a signal emitted while start() runs is still
        // recorded.
        QSignalSpy exit(&runner, &ScriptRunner::exitRequested);
        QSignalSpy end(&runner, &ScriptRunner::finished);
        runner.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exit.isEmpty() || !end.isEmpty(); }, 10000));
        // Only the first exit request counts, and its first argument is the status.
        if (!exit.isEmpty()) outcome.exitStatus = exit.constFirst().constFirst().toInt();
        outcome.reachedEnd = !end.isEmpty();
        outcome.message = runner.errorMessage();
        return outcome;
    }

    template <class T>
    T* control(const char* name) {
        return main_.controls().get<T>(QString::fromUtf8(name));
    }

    QTemporaryDir dir_;
    QString scriptPath_;
    MainWindow main_{test::isolatedStartOptions()};
};

// A parse failure is reported through EXPECT, but the possibly empty object is still returned so
// the test can go on.
QJsonObject readJson(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    return document.object();
}

// The snapshot lists the open windows with the main window first. Controls are keyed by name and
// carry text, tab pages and background, which is null when none is set.
TEST_F(ScriptRunnerTest, OpensSwitchesLanguageAndRecordsTheScreen) {
    const QString snapshotPath = path(QStringLiteral("after language switch.json"));
    const Outcome outcome = run(QStringLiteral("open FrameMonitorWindow\n"
                                               "click MainWindow 英文单选框\n"
                                               "snapshot %1\n"
                                               "quit\n")
                                    .arg(snapshotPath));
    ASSERT_TRUE(outcome.loadError.isEmpty()) << qPrintable(outcome.loadError);
    EXPECT_EQ(outcome.exitStatus, 0);

    const QJsonObject snapshot = readJson(snapshotPath);
    const QJsonArray windows = snapshot[QStringLiteral("windows")].toArray();
    // Two windows: the main window and the frame monitor opened by the first line.
    ASSERT_EQ(windows.size(), 2);
    const QJsonObject main = windows[0].toObject();
    EXPECT_EQ(main[QStringLiteral("name")].toString().toStdString(), "MainWindow");
    EXPECT_EQ(main[QStringLiteral("title")].toString(), product::englishTitle());

    const QJsonObject controls = main[QStringLiteral("controls")].toObject();
    const QJsonObject tabs = controls[QStringLiteral("总选择夹")].toObject();
    EXPECT_EQ(tabs[QStringLiteral("pages")].toArray(),
              QJsonArray({"Run Monitoring", "Data Query", "Parameter Calibration",
                          "About this software", "Other"}));
    EXPECT_EQ(controls[QStringLiteral("通信按钮")][QStringLiteral("text")].toString().toStdString(),
              "Start");
    EXPECT_EQ(controls[QStringLiteral("错误指示灯标签")][QStringLiteral("background")].toInteger(),
              12632256);
    EXPECT_TRUE(controls[QStringLiteral("通信按钮")][QStringLiteral("background")].isNull());

    const QJsonObject monitor = windows[1].toObject();
    EXPECT_EQ(monitor[QStringLiteral("name")].toString().toStdString(), "FrameMonitorWindow");
    const QJsonObject geometry = monitor[QStringLiteral("geometry")].toObject();
    // The frame monitor is recorded at the size it opens with.
    EXPECT_EQ(geometry[QStringLiteral("width")].toInt(), 1024);
    EXPECT_EQ(geometry[QStringLiteral("height")].toInt(), 500);
}

// A byte order mark, CRLF endings, a comment, leading spaces and a blank line are all accepted.
// With no quit, finished is emitted and no exit is requested.
TEST_F(ScriptRunnerTest, WithoutQuitTheToolKeepsRunning) {
    const Outcome outcome =
        run(QChar(0xFEFF) + QStringLiteral("# Notepad writes a byte order mark\r\n"
                                           "  click MainWindow 英文单选框\r\n"
                                           "\r\n"
                                           "wait 50\r\n"));
    ASSERT_TRUE(outcome.loadError.isEmpty()) << qPrintable(outcome.loadError);
    EXPECT_TRUE(outcome.reachedEnd);
    EXPECT_FALSE(outcome.exitStatus);
    EXPECT_EQ(main_.windowTitle(), product::englishTitle());
}

// Every way a script can be wrong names the file, the line (counted with comments and blank
// lines) and the line itself. A malformed line stops the script before its first step; a
// step that cannot be done stops it there, so the `quit` after it never runs.
TEST_F(ScriptRunnerTest, AFaultyLineStopsTheScriptWithItsLineNumber) {
    // foundBeforeStart marks faults that load() reports while parsing, so no line runs. The other
    // faults parse and only fail when their step is executed.
    struct Case {
        const char* what;
        const char* line;
        bool foundBeforeStart;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown window", "open NoSuchWindow", true, "unknown window 'NoSuchWindow'"},
        {"unknown command", "press MainWindow 通信按钮", true, "unknown command 'press'"},
        {"missing control", "click MainWindow", true, "expected \"click WINDOW CONTROL\""},
        {"extra word", "click MainWindow 通信按钮 now", true, "expected"},
        {"check neither on nor off", "check MainWindow 英文单选框 yes", true, "neither on nor off"},
        {"index not a number", "select MainWindow 总选择夹 first", true, "is not an index"},
        {"negative index", "select MainWindow 总选择夹 -1", true, "is not an index"},
        {"wait without number", "wait", true, "expected \"wait MS\""},
        {"wait not a number", "wait 1.5", true, "not a number of milliseconds"},
        {"snapshot without path", "snapshot   ", true, "expected \"snapshot PATH\""},
        {"quit with argument", "quit now", true, "expected \"quit\""},
        {"table row not a number", "check MainWindow 总选择夹:x on", true, "is not TABLE:ROW"},
        {"table row without a table", "check MainWindow :1 on", true, "is not TABLE:ROW"},
        {"negative table row", "check MainWindow 总选择夹:-1 on", true, "is not TABLE:ROW"},
        {"click on a table row", "click MainWindow 总选择夹:1", true, "can only be checked"},
        {"closing the main window", "close MainWindow", true, "use quit"},
        {"unknown control", "click MainWindow 不存在的按钮", false,
         "MainWindow has no control named '不存在的按钮'"},
        {"window not open", "click FrameMonitorWindow 清空按钮", false,
         "window FrameMonitorWindow is not open"},
        {"closing a window not open", "close LocationWindow", false, "is not open"},
        {"tab index out of range", "select MainWindow 总选择夹 5", false, "out of range"},
        {"combo index out of range", "select MainWindow 网络模式选择框 2", false, "out of range"},
        {"click on a label", "click MainWindow 错误指示灯标签", false, "is a QLabel, not a button"},
        {"type into a button", "type MainWindow 通信按钮 x", false, "not an edit box"},
        {"type into a fixed combo", "type MainWindow 网络模式选择框 x", false, "not an edit box"},
        {"select on an edit box", "select MainWindow BMC编号编辑框 0", false, "not a combo box"},
        {"check a push button", "check MainWindow 通信按钮 on", false, "not a check box"},
        {"row of a control that is no table", "check MainWindow 英文单选框:0 on", false,
         "is a QRadioButton, not a table"},
        {"row of an unknown table", "check MainWindow 不存在的表格:0 on", false,
         "MainWindow has no control named '不存在的表格'"},
        {"snapshot into a missing folder", "snapshot /nonexistent-folder/x.json", false,
         "cannot write /nonexistent-folder/x.json"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The language switch on line 2 shows whether the script began.
        control<QRadioButton>("简体中文单选框")->click();
        const QString line = QString::fromUtf8(test.line);
        const Outcome outcome = run(QStringLiteral("# a commissioning step\n"
                                                   "click MainWindow 英文单选框\n"
                                                   "%1\n"
                                                   "quit\n")
                                        .arg(line));
        // Parse faults arrive in loadError and execution faults in the runner's message. Both
        // begin "path:3: " because the faulty line is the third, counting the comment.
        const QString message = test.foundBeforeStart ? outcome.loadError : outcome.message;
        EXPECT_TRUE(message.startsWith(scriptPath_ + QStringLiteral(":3: ")))
            << qPrintable(message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(test.reason))) << qPrintable(message);
        EXPECT_TRUE(message.endsWith(line)) << qPrintable(message);
        // A parse fault leaves Chinese selected because nothing ran. An execution fault exits with
        // kFailureStatus after the English click has run, and the quit after it is never reached.
        if (test.foundBeforeStart) {
            EXPECT_FALSE(outcome.exitStatus);
            EXPECT_TRUE(control<QRadioButton>("简体中文单选框")->isChecked());
        } else {
            EXPECT_EQ(outcome.exitStatus, ScriptRunner::kFailureStatus);
            EXPECT_TRUE(control<QRadioButton>("英文单选框")->isChecked());
        }
    }
}

TEST_F(ScriptRunnerTest, AnUnreadableScriptIsRefused) {
    ScriptRunner runner(main_);
    QString error;
    // Loading a missing file returns false with a message that names the file.
    EXPECT_FALSE(runner.load(path(QStringLiteral("missing.txt")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.txt"))) << qPrintable(error);
}

// A user cannot operate a control that is disabled or hidden, by itself or by its group: the
// script's action does nothing and the script goes on.
TEST_F(ScriptRunnerTest, ActionsOnControlsTheUserCannotReachDoNothing) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> block;  // applied to the controls, or to their groups;
                                              // none: the controls stay reachable
        bool onGroups;
    };
    // The first case blocks nothing and shows that the script acts when the controls can be
    // reached.
    const Case cases[] = {
        {"reachable", nullptr, false},
        {"disabled", [](QWidget* w) { w->setEnabled(false); }, false},
        {"hidden", [](QWidget* w) { w->hide(); }, false},
        {"in a disabled group", [](QWidget* w) { w->setEnabled(false); }, true},
        {"in a hidden group", [](QWidget* w) { w->hide(); }, true},
    };
    // One line for each kind of action: click, check, type and select.
    const QString script = QStringLiteral(
        "click MainWindow 简体中文单选框\n"
        "check MainWindow 单选框9600 on\n"
        "type MainWindow 服务器地址编辑框 relay.example.net\n"
        "select MainWindow 网络模式选择框 1\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh window for each case, so controls blocked in one case stay out of the next.
        MainWindow main{test::isolatedStartOptions()};
        const ControlIndex& controls = main.controls();
        const auto find = [&](const char* name) {
            return controls.widget(QString::fromUtf8(name));
        };
        // In the group cases only these two widgets are blocked; the expectations require that
        // this cuts off all four target controls.
        const QList<QWidget*> targets =
            test.onGroups ? QList<QWidget*>{find("分组框2"), find("连接设置单选框")}
                          : QList<QWidget*>{find("简体中文单选框"), find("单选框9600"),
                                            find("服务器地址编辑框"), find("网络模式选择框")};
        if (test.block)
            for (QWidget* target : targets) test.block(target);
        auto* modes = controls.get<QComboBox>(QStringLiteral("网络模式选择框"));
        // activated fires only for a user's choice, so a blocked combo box must not emit it at
        // all.
        QSignalSpy activated(modes, &QComboBox::activated);

        const Outcome outcome = run(main, script);
        ASSERT_TRUE(outcome.loadError.isEmpty()) << qPrintable(outcome.loadError);
        EXPECT_TRUE(outcome.reachedEnd);
        // A blocked action is no failure: the script runs to its end with no exit status.
        EXPECT_FALSE(outcome.exitStatus) << qPrintable(outcome.message);

        const bool acted = !test.block;
        // Without a settings file the tool starts in English.
        EXPECT_EQ(main.windowTitle() == product::chineseTitle(), acted);
        EXPECT_EQ(controls.get<QRadioButton>(QStringLiteral("单选框9600"))->isChecked(), acted);
        EXPECT_EQ(controls.get<QLineEdit>(QStringLiteral("服务器地址编辑框"))->text() ==
                      QStringLiteral("relay.example.net"),
                  acted);
        EXPECT_EQ(modes->currentIndex(), acted ? 1 : 0);
        EXPECT_EQ(activated.size(), acted ? 1 : 0);
    }
}

// A secondary window built for the test with one control of each kind a script can operate.
QWidget* buildProbeWindow() {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(makeEdit("编辑框", "old"));
    layout->addWidget(named<QPlainTextEdit>("多行编辑框"));
    // Editable, so type can put text in it that is not among its items.
    auto* editable = makeCombo("可编辑选择框", {"COM1", "COM2"});
    editable->setEditable(true);
    layout->addWidget(editable);
    layout->addWidget(makeCombo("选择框", {"a", "b", "c"}));
    auto* tabs = makeTabs("选择夹", {"one", "two", "three"});
    // Tab 2 is disabled, so a select on it must leave the current tab unchanged.
    tabs->setTabEnabled(2, false);
    layout->addWidget(tabs);
    layout->addWidget(makeCheck("复选框", "on"));
    return window;
}

TEST_F(ScriptRunnerTest, CommandsActOnEachKindOfControlAsAUserWould) {
    // A window whose caption table holds only its title, so the probe needs none of its
    // controls.
    main_.windows().setFactory(WindowId::CellChart, buildProbeWindow);
    // Spies need the window's controls, so it is opened by a script of its own first.
    ASSERT_EQ(run(QStringLiteral("open CellChartWindow\n")).reachedEnd, true);
    const ControlIndex* probe = main_.windows().controls(WindowId::CellChart);
    ASSERT_NE(probe, nullptr);
    // The spies need the opened window's controls, which exist only after the first run.
    auto* combo = probe->get<QComboBox>(QStringLiteral("选择框"));
    auto* check = probe->get<QCheckBox>(QStringLiteral("复选框"));
    QSignalSpy indexChanged(combo, &QComboBox::currentIndexChanged);
    QSignalSpy activated(combo, &QComboBox::activated);
    QSignalSpy clicked(check, &QCheckBox::clicked);

    // Text after the control name is typed as written except for the one separating space, so "
    // two  words " keeps its leading, inner and trailing spaces.
    const Outcome outcome =
        run(QStringLiteral("type CellChartWindow 编辑框  two  words \n"
                           "type CellChartWindow 多行编辑框 第一行\n"
                           "type CellChartWindow 可编辑选择框 COM17\n"
                           "select CellChartWindow 选择框 2\n"
                           "select CellChartWindow 选择夹 1\n"
                           "select CellChartWindow 选择夹 2\n"
                           "check CellChartWindow 复选框 on\n"
                           "check CellChartWindow 复选框 on\n"));
    ASSERT_TRUE(outcome.reachedEnd) << qPrintable(outcome.loadError + outcome.message);
    EXPECT_EQ(probe->get<QLineEdit>(QStringLiteral("编辑框"))->text().toStdString(),
              " two  words ");
    EXPECT_EQ(probe->get<QPlainTextEdit>(QStringLiteral("多行编辑框"))->toPlainText().toStdString(),
              "第一行");
    EXPECT_EQ(probe->get<QComboBox>(QStringLiteral("可编辑选择框"))->currentText().toStdString(),
              "COM17");
    EXPECT_EQ(combo->currentIndex(), 2);
    // Selecting index 2 changes the index once and emits activated once with 2, as a user's choice
    // would.
    EXPECT_EQ(indexChanged.size(), 1);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.constFirst().constFirst().toInt(), 2);
    EXPECT_EQ(probe->get<QTabWidget>(QStringLiteral("选择夹"))->currentIndex(), 1)
        << "a disabled tab cannot be chosen";
    EXPECT_TRUE(check->isChecked());
    // Checking a box that is already on does not click it again, so clicked fires once.
    EXPECT_EQ(clicked.size(), 1) << "a check box already on is not clicked again";

    // Typing nothing empties the edit box; closing and opening again gives a fresh window.
    ASSERT_TRUE(run(QStringLiteral("type CellChartWindow 编辑框\n")).reachedEnd);
    EXPECT_TRUE(probe->get<QLineEdit>(QStringLiteral("编辑框"))->text().isEmpty());
    // Closing and opening again builds the window anew from the factory, so the edit box shows its
    // initial "old".
    ASSERT_TRUE(run(QStringLiteral("close CellChartWindow\nopen CellChartWindow\n")).reachedEnd);
    const ControlIndex* reopened = main_.windows().controls(WindowId::CellChart);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->get<QLineEdit>(QStringLiteral("编辑框"))->text().toStdString(), "old");
}

// A table as the restore table builds it: rows with a check box in their first cell, one
// without, and one whose check box the user cannot reach.
QWidget* buildTableWindow() {
    auto* window = new QWidget;
    auto* table = named<QTableWidget>("表格", 4, 2);
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(QStringLiteral("row %1").arg(row));
        // Each item starts merely enabled; every row except row 2 then gains a check box.
        item->setFlags(Qt::ItemIsEnabled);
        if (row != 2) {
            // Row 3's box is checkable but not enabled, so a script cannot change it.
            item->setFlags(row == 3 ? Qt::ItemIsUserCheckable
                                    : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        table->setItem(row, 0, item);
    }
    (new QVBoxLayout(window))->addWidget(table);
    return window;
}

TEST_F(ScriptRunnerTest, TableRowsAreCheckedByTheirIndexFromZero) {
    main_.windows().setFactory(WindowId::CellChart, buildTableWindow);
    ASSERT_EQ(run(QStringLiteral("open CellChartWindow\n")).reachedEnd, true);
    auto* table =
        main_.windows().controls(WindowId::CellChart)->get<QTableWidget>(QStringLiteral("表格"));
    // itemChanged counts only real changes to the table's items.
    QSignalSpy changed(table, &QTableWidget::itemChanged);
    const auto checked = [table] {
        QList<Qt::CheckState> states;
        for (int row = 0; row < table->rowCount(); ++row)
            states.append(table->item(row, 0)->checkState());
        return states;
    };

    // Trace: row 1 on, row 0 on and row 0 off are three changes. Row 1 is already on and row 3
    // cannot be reached, so the states end U, C, U, U with three changes.
    Outcome outcome =
        run(QStringLiteral("check CellChartWindow 表格:1 on\n"
                           "check CellChartWindow 表格:0 on\n"
                           "check CellChartWindow 表格:0 off\n"
                           "check CellChartWindow 表格:1 on\n"
                           "check CellChartWindow 表格:3 on\n"));
    ASSERT_TRUE(outcome.reachedEnd) << qPrintable(outcome.loadError + outcome.message);
    EXPECT_EQ(checked(),
              (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}))
        << "a disabled row's box is out of the user's reach";
    EXPECT_EQ(changed.size(), 3) << "a row already in that state is not set again";

    // The table is only as long as it is, and a row without a box cannot be ticked.
    const struct {
        const char* line;
        const char* reason;
    } faults[] = {
        {"check CellChartWindow 表格:4 off", "index 4 is out of range (the control has 4 "},
        {"check CellChartWindow 表格:2 on", "row 2 of '表格' has no check box"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.line);
        // Each fault stops the script before its quit, with kFailureStatus.
        outcome = run(QString::fromUtf8(fault.line) + QStringLiteral("\nquit\n"));
        EXPECT_EQ(outcome.exitStatus, ScriptRunner::kFailureStatus);
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(fault.reason)))
            << qPrintable(outcome.message);
    }
    // The failing runs leave row 1 as it was.
    EXPECT_EQ(checked()[1], Qt::Checked);
}

}  // namespace
}  // namespace bms
