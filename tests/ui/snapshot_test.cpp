// Snapshots record the state of every named control of every open window, as the window
// logic set it, and the main window can export one through a non-modal file dialog.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "support/main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/snapshot.h"

namespace bms {
namespace {

class SnapshotTest : public ::testing::Test {
protected:
    // Each call takes a fresh snapshot, so it shows every change made before the call; the main
    // window is the first entry of the windows array, as the window-order test checks.
    QJsonObject mainControls() {
        const QJsonArray windows = snapshot(main_).object()[QStringLiteral("windows")].toArray();
        return windows.first()[QStringLiteral("controls")].toObject();
    }

    // If the name is missing or its value is not an object, the expectation fails and an empty
    // object comes back, so later lookups in the same test read undefined values instead of
    // crashing.
    static QJsonObject entry(const QJsonObject& controls, const char* name) {
        const QJsonValue value = controls[QString::fromUtf8(name)];
        EXPECT_TRUE(value.isObject()) << name;
        return value.toObject();
    }

    // An unreadable or invalid file gives a null document whose object is empty, so the comparison
    // that follows fails rather than the test aborting.
    QJsonObject readFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Built from test::isolatedStartOptions(), so each test starts from a new main window; the
    // English default expected below depends on that.
    MainWindow main_{test::isolatedStartOptions()};
};

TEST_F(SnapshotTest, EachControlHasTheKindOfItsClass) {
    const QJsonObject controls = mainControls();
    // Each pair is a control's name and the kind its class must record.
    const std::pair<const char*, const char*> expected[] = {
        {"英文单选框", "radio"},
        {"通信按钮", "button"},
        {"错误指示灯标签", "label"},
        {"服务器地址编辑框", "edit"},
        {"关于本软件说明信息编辑框", "text"},
        {"网络模式选择框", "combo"},
        {"总选择夹", "tabs"},
        {"连接设置单选框", "group"},
        {"串口状态显示", "lamp"},
    };
    for (const auto& [name, kind] : expected)
        EXPECT_EQ(entry(controls, name)[QStringLiteral("kind")].toString().toStdString(), kind)
            << name;
    // The window's own name is not one of its controls.
    EXPECT_FALSE(controls.contains(QStringLiteral("MainWindow")));
}

TEST_F(SnapshotTest, RecordsTextStateAndColoursOfEachKind) {
    const ControlIndex& index = main_.controls();
    index.get<QLineEdit>(QStringLiteral("服务器地址编辑框"))->setEnabled(false);
    index.get<QLineEdit>(QStringLiteral("远程密码编辑框"))->setText(QStringLiteral("secret"));
    // Only the text colour changes here; the red background checked below is what the window logic
    // set.
    setTextColour(index.widget(QStringLiteral("TX标签")), colour::Yellow);
    index.widget(QStringLiteral("TX标签"))->setToolTip(QStringLiteral("读回：3000"));
    const QJsonObject controls = mainControls();

    const QJsonObject english = entry(controls, "英文单选框");
    EXPECT_EQ(english[QStringLiteral("text")].toString().toStdString(), "English");
    EXPECT_EQ(english[QStringLiteral("checked")], true);  // no settings file: English
    EXPECT_FALSE(entry(controls, "简体中文单选框")[QStringLiteral("checked")].toBool());
    EXPECT_FALSE(entry(controls, "通信按钮").contains(QStringLiteral("checked")))
        << "a push button that cannot be checked has no checked state";
    EXPECT_EQ(entry(controls, "连接设置单选框")[QStringLiteral("text")].toString().toStdString(),
              "Setup connection");
    EXPECT_FALSE(entry(controls, "服务器地址编辑框")[QStringLiteral("enabled")].toBool());
    EXPECT_TRUE(entry(controls, "通信按钮")[QStringLiteral("enabled")].toBool());

    // A password edit records its mask, one character per character of text: six for "secret".
    const QString password = entry(controls, "远程密码编辑框")[QStringLiteral("text")].toString();
    EXPECT_EQ(password.size(), 6);
    EXPECT_FALSE(password.contains(QStringLiteral("secret"))) << "only the mask is recorded";

    // A combo box records its current index, its current text and every item in order.
    const QJsonObject modes = entry(controls, "网络模式选择框");
    EXPECT_EQ(modes[QStringLiteral("index")].toInt(), 0);
    EXPECT_EQ(modes[QStringLiteral("text")].toString().toStdString(), "Remote network");
    EXPECT_EQ(modes[QStringLiteral("items")].toArray(),
              QJsonArray({"Remote network", "Direct network"}));
    EXPECT_EQ(entry(controls, "总选择夹")[QStringLiteral("index")].toInt(), 0);
    // Only controls that have a current index, such as combos and tab widgets, record one.
    EXPECT_FALSE(entry(controls, "通信按钮").contains(QStringLiteral("index")));

    const QJsonObject tx = entry(controls, "TX标签");
    EXPECT_EQ(tx[QStringLiteral("background")].toInteger(), colour::Red);
    EXPECT_EQ(tx[QStringLiteral("textColour")].toInteger(), colour::Yellow);
    // A label has no fill; the lamp below records its fill colour.
    EXPECT_TRUE(tx[QStringLiteral("fill")].isNull());
    EXPECT_EQ(tx[QStringLiteral("toolTip")].toString(), QStringLiteral("读回：3000"));
    // A control without a tool tip still records one, as an empty string.
    EXPECT_EQ(entry(controls, "RX标签")[QStringLiteral("toolTip")].toString(), QString());
    EXPECT_EQ(entry(controls, "串口状态显示")[QStringLiteral("fill")].toInteger(), colour::Black);
}

// Visible is what the logic set: a control on a tab page that is not current is visible, a
// control that was hidden is not, whether or not the window is on screen.
TEST_F(SnapshotTest, RecordsATableCellByCellWithEachRowsCheckState) {
    // open returns the window, and findChild locates the table in it by object name.
    auto* table = main_.windows()
                      .open(WindowId::ParameterBackup)
                      ->findChild<QTableWidget*>(QStringLiteral("restoreTable"));
    ASSERT_NE(table, nullptr);
    // Row 0 gets a checked, user-checkable item in column 0 and text in column 2, leaving column 1
    // without an item; row 1 gets a plain item in column 0.
    table->setRowCount(2);
    auto* checkable = new QTableWidgetItem(QStringLiteral("a"));
    checkable->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    checkable->setCheckState(Qt::Checked);
    table->setItem(0, 0, checkable);
    table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("3550")));
    table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("b")));

    // Only one window was opened, so it comes last, after the main window.
    const QJsonArray windows = snapshot(main_).object()[QStringLiteral("windows")].toArray();
    const QJsonObject restore = windows.last()[QStringLiteral("controls")]
                                    .toObject()[QStringLiteral("restoreTable")]
                                    .toObject();
    EXPECT_EQ(restore[QStringLiteral("kind")].toString(), QStringLiteral("table"));
    const QJsonArray rows = restore[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("a"));
    // A cell without an item records an empty string.
    EXPECT_EQ(rows[0].toArray()[1].toString(), QString());
    EXPECT_EQ(rows[0].toArray()[2].toString(), QStringLiteral("3550"));
    // Each row records every column of the table, even when only column 0 holds an item.
    EXPECT_EQ(rows[1].toArray().size(), table->columnCount());
    // The checked array holds one entry per row: a bool for a user-checkable first item, null
    // otherwise.
    const QJsonArray checked = restore[QStringLiteral("checked")].toArray();
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(checked[0].type(), QJsonValue::Bool);
    EXPECT_TRUE(checked[0].toBool());
    EXPECT_EQ(checked[1].type(), QJsonValue::Null) << "the second row has no check box";
}

TEST_F(SnapshotTest, VisibleFollowsTheFormNotTheScreen) {
    // The same checks run before and after the window is shown, so visibility must not depend on
    // exposure.
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "window shown" : "window never shown");
        if (onScreen) {
            main_.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
        }
        const QJsonObject controls = mainControls();
        EXPECT_TRUE(
            entry(controls, "关于本软件说明信息编辑框")[QStringLiteral("visible")].toBool());
        EXPECT_TRUE(entry(controls, "通信按钮")[QStringLiteral("visible")].toBool());
        EXPECT_FALSE(entry(controls, "客户LOGO图片框")[QStringLiteral("visible")].toBool());
    }
}

// A page without a name holds nothing and shows no tab, but keeps its index for the scripts
// that select pages; named pages show, the empty ones the form names included.
TEST_F(SnapshotTest, NamelessPagesKeepTheirIndexButShowNoTab) {
    // The expected page names below are Chinese, so the language is switched first.
    main_.controls().get<QRadioButton>(QStringLiteral("简体中文单选框"))->click();
    // This makes the window with index 1 in the snapshot.
    main_.windows().open(WindowId::Ems);
    const QJsonArray windows = snapshot(main_).object()[QStringLiteral("windows")].toArray();
    // Joins the page names of a tab widget, adding "(hidden)" to any page whose flag is false:
    // names ["数据记录", ""] with flags [true, false] give "数据记录|(hidden)".
    const auto pagesShown = [&](int window, const char* tabs) {
        const QJsonObject control =
            entry(windows[window][QStringLiteral("controls")].toObject(), tabs);
        QStringList shown;
        const QJsonArray pages = control[QStringLiteral("pages")].toArray();
        const QJsonArray flags = control[QStringLiteral("pagesShown")].toArray();
        // pages and pagesShown are parallel arrays, one entry per page index.
        EXPECT_EQ(pages.size(), flags.size()) << tabs;
        for (qsizetype i = 0; i < pages.size(); ++i)
            shown << pages[i].toString() + (flags[i].toBool() ? "" : "(hidden)");
        return shown.join(u'|').toStdString();
    };
    EXPECT_EQ(
        pagesShown(0, "参数标定选择夹"),
        "允许设定|单体电压|温度|BIC|功率表|整组设置|特性|信号|GB/T直流充电|(hidden)|(hidden)");
    EXPECT_EQ(pagesShown(0, "数据查询分页选择夹"), "数据记录|(hidden)");
    EXPECT_EQ(pagesShown(0, "国标充电设置项目选择夹"), "基础设置|运行信息|充电机信息|重要声明");
    EXPECT_EQ(pagesShown(1, "选择夹1"), "全局参数|并网设置|光伏控制");
}

TEST_F(SnapshotTest, ListsOpenWindowsInCatalogOrderAfterTheMainWindow) {
    // Opened out of catalog order; the first is opened and closed again.
    main_.windows().open(WindowId::Wifi);
    // Wifi is opened before Location, yet the expected order puts Location first.
    main_.windows().open(WindowId::Location);
    main_.windows().open(WindowId::Environment);
    // Deleting the window object is enough to drop it from the snapshot.
    delete main_.windows().find(WindowId::Environment);

    QStringList names;
    for (const QJsonValue& window : snapshot(main_).object()[QStringLiteral("windows")].toArray())
        names << window[QStringLiteral("name")].toString();
    EXPECT_EQ(names.join(u' ').toStdString(), "MainWindow LocationWindow WifiWindow");
}

TEST_F(SnapshotTest, WritesTheSnapshotOrReportsWhyNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QString error;
    // writeSnapshot returns false and fills the error text when it cannot write.
    ASSERT_TRUE(writeSnapshot(main_, path, &error)) << qPrintable(error);
    // The file holds exactly the snapshot's object, with nothing added.
    EXPECT_EQ(readFile(path), snapshot(main_).object());

    // The folder does not exist and is not created: the write fails, the error names the path and
    // no file is left.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/screen.json"));
    EXPECT_FALSE(writeSnapshot(main_, missing, &error));
    EXPECT_TRUE(error.contains(missing)) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SnapshotTest, ExportActionAsksForAFileWithoutBlocking) {
    // The action is found by its shortcut; if several actions share it, the last one wins.
    QAction* action = nullptr;
    for (QAction* candidate : main_.actions())
        if (candidate->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+S")))
            action = candidate;
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->text().startsWith(QStringLiteral("Export snapshot")));
    // With this policy the window's actions, the export included, form its right-click menu.
    EXPECT_EQ(main_.contextMenuPolicy(), Qt::ActionsContextMenu);

    // trigger() returns at once: the dialog is open and waits for the user.
    action->trigger();
    // The dialog is a child of the main window, so findChild reaches it while it waits.
    auto* dialog = main_.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("exported.json"));
    dialog->selectFile(path);
    // QFileDialog's accept is protected, so the call goes through QDialog's public declaration;
    // virtual dispatch still runs the file dialog's own accept, which saves.
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's Save button
    ASSERT_TRUE(QFile::exists(path));
    // Only the main window is open, so the exported snapshot lists one window.
    EXPECT_EQ(readFile(path)[QStringLiteral("windows")].toArray().size(), 1);
}

}  // namespace
}  // namespace bms
