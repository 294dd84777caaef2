// The main window's structure, its window-opening buttons and the language switch.

#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "controls/form_state.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "core/product.h"
#include "support/caption_check.h"
#include "support/main_window_fixture.h"
#include "ui/main_captions.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Collects every tab caption in index order, empty ones included, so a list comparison also checks
// that an unnamed page keeps its position.
QStringList pageCaptions(QTabWidget* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions.append(tabs->tabText(i));
    return captions;
}

// The default size is 1024 x 560, placed at the top-left of the primary screen's available area
// rather than at its raw origin.
TEST_F(MainWindowTest, StartsWithItsDefaultSizeAtTheTopLeft) {
    EXPECT_EQ(window.size(), QSize(1024, 560));
    EXPECT_EQ(window.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
}

TEST_F(MainWindowTest, StartsInEnglishWithoutASettingsFile) {
    EXPECT_TRUE(control<QRadioButton>("英文单选框")->isChecked());
    EXPECT_EQ(window.windowTitle(), product::englishTitle());
    EXPECT_EQ(text("通信按钮"), QStringLiteral("Start"));
}

// Captions differ in length between the languages, so the minimum size hint is checked against
// 1024 x 560 after each switch; SCOPED_TRACE tags any failure with the radio button's name.
TEST_F(MainWindowTest, EverythingFitsTheDefaultSizeInBothLanguages) {
    for (const char* language : {"英文单选框", "简体中文单选框"}) {
        SCOPED_TRACE(language);
        control<QRadioButton>(language)->click();
        const QSize needed = window.minimumSizeHint();
        EXPECT_LE(needed.width(), 1024);
        EXPECT_LE(needed.height(), 560);
    }
}

// The data query's second page has an empty caption, and "" in the expected list pins it to index
// 1; the calibration tabs are checked only by count.
TEST_F(MainWindowTest, TabPagesKeepTheirIndexesIncludingUnnamedPages) {
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(pageCaptions(control<QTabWidget>("总选择夹")),
              (QStringList{"运行监视", "数据查询", "参数标定", "关于本软件", "其他"}));
    EXPECT_EQ(control<QTabWidget>("参数标定选择夹")->count(), 11);
    EXPECT_EQ(pageCaptions(control<QTabWidget>("数据查询分页选择夹")),
              (QStringList{"数据记录", ""}));
    EXPECT_EQ(pageCaptions(control<QTabWidget>("国标充电设置项目选择夹")),
              (QStringList{"基础设置", "运行信息", "充电机信息", "重要声明"}));
}

// The Debug button counts as shown even though its page is not the current one, so shownInForm
// separates a hidden control from one on a page that is not shown.
TEST_F(MainWindowTest, FactoryButtonsAreHiddenWithoutFactoryMode) {
    EXPECT_FALSE(shownInForm(control<QPushButton>("打开出厂标定功能按钮"), &window));
    EXPECT_FALSE(shownInForm(control<QPushButton>("BIC校准按钮"), &window));
    EXPECT_TRUE(shownInForm(control<QPushButton>("Debug按钮"), &window));  // page not shown
}

// A second click must return the same widget from the registry, not a new one, with the name and
// the 612 x 380 size it opens with.
TEST_F(MainWindowTest, OpeningButtonsKeepOneInstanceOfTheirWindow) {
    control<QPushButton>("打开开关量控制窗口按钮")->click();
    QWidget* first = window.windows().find(WindowId::SwitchControl);
    ASSERT_NE(first, nullptr);
    control<QPushButton>("打开开关量控制窗口按钮")->click();
    EXPECT_EQ(window.windows().find(WindowId::SwitchControl), first);
    EXPECT_EQ(first->objectName(), QStringLiteral("SwitchControlWindow"));
    EXPECT_EQ(first->size(), QSize(612, 380));

    // Closing deletes it; the next click creates a new one.
    first->close();
    // Deletion is deferred, so qWaitFor runs the event loop until the registry no longer reports
    // the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.windows().exists(WindowId::SwitchControl); }));
    control<QPushButton>("打开开关量控制窗口按钮")->click();
    EXPECT_TRUE(window.windows().exists(WindowId::SwitchControl));
}

// The main window is moved to 0,0 so the expected position is plain arithmetic: (1024 - 382) / 2 =
// 321 and (560 - 270) / 2 = 145.
TEST_F(MainWindowTest, CentredWindowsOpenOverTheMainWindow) {
    window.move(0, 0);
    QWidget* calibration = window.windows().open(WindowId::BicCalibration);
    EXPECT_EQ(calibration->pos(), QPoint(321, 145));  // 382 x 270 over 1024 x 560
}

// Every catalog window is opened first, so the check after close covers each one; it runs at once,
// without waiting for deferred deletion.
TEST_F(MainWindowTest, ClosingTheMainWindowClosesEverySecondaryWindow) {
    for (const WindowInfo& info : windowCatalog()) window.windows().open(info.id);
    window.close();
    for (const WindowInfo& info : windowCatalog())
        EXPECT_FALSE(window.windows().exists(info.id)) << info.name;
}

// Passing means surviving: the main table is applied in both languages and each secondary table in
// English. ASSERT_NE stops at the first catalog window that has no table.
TEST_F(MainWindowTest, EveryCaptionRowNamesAControlOfItsKind) {
    // applyCaptions stops the program on a row without a matching control.
    applyCaptions(window.controls(), mainWindowCaptions(), Language::English);
    applyCaptions(window.controls(), mainWindowCaptions(), Language::Chinese);
    for (const WindowInfo& info : windowCatalog()) {
        const CaptionTable* table = secondaryWindowCaptions(info.id);
        ASSERT_NE(table, nullptr) << info.name;
        window.windows().open(info.id);
        applyCaptions(*window.windows().controls(info.id), *table, Language::English);
    }
}

TEST_F(MainWindowTest, SwitchingToEnglishAndBack) {
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(window.windowTitle(), product::englishTitle());
    EXPECT_EQ(pageCaptions(control<QTabWidget>("总选择夹")),
              (QStringList{"Run Monitoring", "Data Query", "Parameter Calibration",
                           "About this software", "Other"}));
    EXPECT_EQ(control<QGroupBox>("连接设置单选框")->title(), QStringLiteral("Setup connection"));
    EXPECT_EQ(text("清零发送计数按钮"), QStringLiteral("Zero"));
    EXPECT_EQ(text("打开开关量控制窗口按钮"), QStringLiteral("Switch control"));
    EXPECT_EQ(text("Debug按钮"), QStringLiteral("Data Debug"));
    EXPECT_EQ(text("打开24L01无线通信设置窗口按钮"), QStringLiteral("Set NRF24L01"));
    EXPECT_EQ(text("通信按钮"), QStringLiteral("Start"));
    // The monitor's single line comes from the switch to English; the size check after switching
    // back shows that the Chinese switch adds none.
    EXPECT_EQ(monitor.received, QStringList{"English translation is for reference only"});

    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(window.windowTitle(), product::chineseTitle());
    EXPECT_EQ(control<QTabWidget>("总选择夹")->tabText(0), QStringLiteral("运行监视"));
    EXPECT_EQ(control<QTabWidget>("总选择夹")->tabText(4), QStringLiteral("其他"));
    EXPECT_EQ(text("Debug按钮"), QStringLiteral("数据调试"));
    EXPECT_EQ(text("打开24L01无线通信设置窗口按钮"), QStringLiteral("NRF24L01设置"));
    EXPECT_EQ(text("清零发送计数按钮"), QStringLiteral("清零"));
    EXPECT_EQ(text("通信按钮"), QStringLiteral("开始"));
    EXPECT_EQ(monitor.received.size(), 1);  // only the English switch writes that line
}

// Qt's own texts come from the translations Qt ships: a standard button and an edit box's
// context menu.
TEST_F(MainWindowTest, QtsOwnTextsFollowTheLanguage) {
    // Fresh widgets are built on each call, so their texts come from whatever translation is
    // installed at that moment; the caller owns the context menu, hence the unique_ptr. Separators
    // carry no text and are skipped.
    const auto qtTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok);
        QStringList texts{box.button(QMessageBox::Ok)->text()};
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts.append(action->text());
        return texts;
    };
    control<QRadioButton>("简体中文单选框")->click();
    for (const QString& text : qtTexts())
        EXPECT_TRUE(test::hasChineseCharacter(text)) << text.toStdString();
    control<QRadioButton>("英文单选框")->click();
    for (const QString& text : qtTexts())
        EXPECT_FALSE(test::hasChineseCharacter(text)) << text.toStdString();
}

// The caption is set by hand before each switch: a known caption maps to the same state in the
// other language, an English "Stop" still becomes 停止, and an unknown caption stays as it is.
TEST_F(MainWindowTest, ConnectButtonCaptionFollowsTheLanguageButKeepsItsState) {
    struct Case {
        const char* before;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"开始", "Start", "开始"},
        {"停止", "Stop", "停止"},
        {"Stop", "Stop", "停止"},
        {"连接中", "连接中", "连接中"},  // any other caption is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        control<QPushButton>("通信按钮")->setText(QString::fromUtf8(c.before));
        control<QRadioButton>("英文单选框")->click();
        EXPECT_EQ(text("通信按钮"), QString::fromUtf8(c.english));
        control<QRadioButton>("简体中文单选框")->click();
        EXPECT_EQ(text("通信按钮"), QString::fromUtf8(c.chinese));
    }
}

// Titles are checked on windows opened after the switch to English; after switching to Chinese,
// find is used rather than open, so the same open instances are checked for re-captioning.
TEST_F(MainWindowTest, WindowsOpenedAfterASwitchComeUpInTheCurrentLanguage) {
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(window.windows().open(WindowId::SwitchControl)->windowTitle(),
              QStringLiteral("Switch control"));
    EXPECT_EQ(window.windows().open(WindowId::Wifi)->windowTitle(),
              QStringLiteral("WiFi settings"));

    // An open window follows the switch.
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(window.windows().find(WindowId::SwitchControl)->windowTitle(),
              QStringLiteral("开关量控制"));
    EXPECT_EQ(window.windows().find(WindowId::Wifi)->windowTitle(), QStringLiteral("WIFI设置窗口"));
}

}  // namespace
}  // namespace bms
