// The read-all bar on a small window of two tabbed pages over an open link: what the bar shows
// before the first read, after rows that answered and rows that did not, which page it reads,
// and how its end message keeps to its room.

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

#include "core/link_manager.h"
#include "core/read_all_bar.h"
#include "core/request_tracker.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

class ReadAllBarTest : public MainWindowTest {
protected:
    ReadAllBarTest() {
        tabs = new QTabWidget(&host);
        for (const char* page : {"甲", "乙", "丙"})
            tabs->addTab(new QWidget, QString::fromUtf8(page));
        addRows(0, {"Pack voltage", "Pack current", "Cell count"});
        addRows(1, {"Module number"});
        bar = new ReadAllBar(QStringLiteral("readAll"), &host);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(tabs);
        layout->addWidget(bar);
        readAll = new ReadAll(window, host);
        bar->bind(
            *readAll, [this] { return steps(); }, Language::Chinese);
    }

    void addRows(int page, std::initializer_list<const char*> captions) {
        auto* grid = new QGridLayout(tabs->widget(page));
        for (const char* caption : captions) {
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
            auto* value = new QLabel(QStringLiteral("*"));
            value->setObjectName(QString::fromUtf8(caption));
            grid->addWidget(value, row, 1);
            labels.push_back(value);
        }
    }

    // Each row answers at once unless it is silent: a silent row sends nothing and is unanswered
    // without waiting out a deadline.
    std::vector<ReadAllStep> steps() {
        std::vector<ReadAllStep> result;
        for (QLabel* label : labels)
            result.push_back({label, [this, label] {
                                  asked.append(label->objectName());
                                  if (silent.contains(label->objectName())) return false;
                                  window.requests().startRead(label);
                                  QTimer::singleShot(
                                      0, label, [this, label] { window.requests().answer(label); });
                                  return true;
                              }});
        return result;
    }

    void connectLink() {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        window.links().openTcp(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.links().isTcpConnected(); }));
    }
    QProgressBar* progress() { return host.findChild<QProgressBar*>("readAllProgress"); }
    QLabel* status() { return host.findChild<QLabel*>("readAllStatusLabel"); }
    QPushButton* button() { return host.findChild<QPushButton*>("readAllButton"); }
    bool readToTheEnd() {
        button()->click();
        return QTest::qWaitFor([&] { return !readAll->isRunning(); });
    }
    bool failed() { return progress()->property(ReadAllBar::kFailedProperty).toBool(); }

    QTcpServer server;
    QWidget host;
    QTabWidget* tabs = nullptr;
    ReadAllBar* bar = nullptr;
    ReadAll* readAll = nullptr;
    std::vector<QLabel*> labels;
    QStringList silent;
    QStringList asked;
};

TEST_F(ReadAllBarTest, ShowsNoCountBeforeTheFirstRead) {
    EXPECT_EQ(progress()->text(), QString());
    EXPECT_EQ(status()->text(), QString());
    button()->click();  // no link open: nothing is read
    EXPECT_EQ(progress()->text(), QString());
    EXPECT_EQ(status()->text(), QStringLiteral("未连接，无法读取"));
}

// The bar counts the rows that answered, and silent rows turn it into its failure colour.
TEST_F(ReadAllBarTest, RowsThatDidNotAnswerAreAFailureNeverAFullBar) {
    connectLink();
    const struct {
        const char* name;
        QStringList silent;
        int value;
        bool failed;
        const char* status;
    } cases[] = {
        {"all answer", {}, 4, false, "已读取全部 4 项"},
        {"two silent",
         {"Pack voltage", "Cell count"},
         2,
         true,
         "4 项中 2 项无应答：Pack voltage、Cell count"},
        {"all silent",
         {"Pack voltage", "Pack current", "Cell count", "Module number"},
         0,
         true,
         "4 项中 4 项无应答：Pack voltage、Pack current、Cell count、Module number"},
        {"answer again", {}, 4, false, "已读取全部 4 项"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        silent = c.silent;
        ASSERT_TRUE(readToTheEnd());
        EXPECT_EQ(progress()->maximum(), 4);
        EXPECT_EQ(progress()->value(), c.value);
        EXPECT_EQ(failed(), c.failed);
        EXPECT_EQ(progress()->palette().color(QPalette::Highlight) == QColor(Qt::red), c.failed);
        EXPECT_EQ(status()->text(), QString::fromUtf8(c.status));
    }
}

// Below tabs the bar reads the page shown, or every page when that one has no rows, and says
// which pages it read in the display language.
TEST_F(ReadAllBarTest, ReadsThePageShownAndSaysWhichPagesItRead) {
    connectLink();
    bar->setScope(tabs);
    const struct {
        int page;
        bool chinese;
        QStringList asked;
        const char* status;
    } cases[] = {
        {0, true, {"Pack voltage", "Pack current", "Cell count"}, "已读取全部 3 项（“甲”页）"},
        {1, true, {"Module number"}, "已读取全部 1 项（“乙”页）"},
        {2,
         true,
         {"Pack voltage", "Pack current", "Cell count", "Module number"},
         "已读取全部 4 项（“甲”、“乙”页）"},
        {2,
         false,
         {"Pack voltage", "Pack current", "Cell count", "Module number"},
         "All 4 rows read (tab 甲, 乙)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        bar->setLanguage(c.chinese ? Language::Chinese : Language::English);
        tabs->setCurrentIndex(c.page);
        asked.clear();
        ASSERT_TRUE(readToTheEnd());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(status()->text(), QString::fromUtf8(c.status));
        EXPECT_FALSE(button()->toolTip().isEmpty());
    }
}

// A long list keeps to the label's two lines, cut at its end; the tool tip holds all of it.
TEST_F(ReadAllBarTest, ALongEndMessageKeepsToItsRoomAndItsToolTipHoldsTheWholeList) {
    connectLink();
    for (QLabel* label : labels) silent.append(label->objectName());
    host.resize(300, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(readToTheEnd());
    const QString whole =
        QStringLiteral("4 项中 4 项无应答：Pack voltage、Pack current、Cell count、Module number");
    EXPECT_EQ(status()->toolTip(), whole);
    const QString shown = status()->text();
    EXPECT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
    const QRect needed = status()->fontMetrics().boundingRect(
        QRect(0, 0, status()->contentsRect().width(), 1 << 20), Qt::TextWordWrap, shown);
    EXPECT_LE(needed.height(), status()->contentsRect().height());
    // Wider, the same message is shown whole.
    host.resize(1600, 300);
    QApplication::processEvents();
    EXPECT_EQ(status()->text(), whole);
}

}  // namespace
}  // namespace bms
