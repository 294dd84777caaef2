// Read-all against the simulated BMC and its devices: every parameter page and every module
// window reads all its rows, one request at a time; a row that stays silent is listed; a second
// press, or closing the window, cancels.

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "controls/window_catalog.h"
#include "core/request_tracker.h"
#include "core/user_settings.h"
#include "demo_options.h"
#include "e2e/module_e2e.h"
#include "params/parameter_read_all.h"

namespace bms::test {
namespace {

// At every line the tool sends, how many value labels of the page wait for their answer.
struct WaitingCounter : FrameLogSink {
    // While this is null, appendSent ignores every line, so nothing is counted until a test names
    // the page.
    const QWidget* page = nullptr;
    // The largest number of labels showing WaitText at any one sent line; 1 means the read-all
    // never had two rows outstanding at once.
    int most = 0;
    // Counts sent lines other than the status poll, and only while a page is set.
    int reads = 0;
    QStringList lines;
    // With one row waiting per send, this lists the labels in the order their requests left.
    std::vector<const QLabel*> order;  // the label waiting at each read
    // Answers are ignored; only what the tool sends matters to these tests.
    void appendReceived(const QString&) override {}
    void appendSent(const QString& line) override {
        // The poll is dropped, so it neither counts as a read nor samples the labels.
        if (!page || line.contains(QStringLiteral(",5,"))) return;  // the status poll
        ++reads;
        lines.append(line);
        // The labels are sampled as each line leaves. In a one-at-a-time read, where the row's
        // label shows WaitText while its request goes out, rows A then B give waiting 1 at both
        // sends and order {A, B}.
        int waiting = 0;
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == WaitText) {
                ++waiting;
                order.push_back(label);
            }
        most = std::max(most, waiting);
    }
};

// Fixture that feeds every sent line to counter and adds helpers keyed by a ReadAllPage's stem;
// each control's name is the stem plus Button, StatusLabel or Progress.
class ReadAllEndToEndTest : public ModuleEndToEndTest {
protected:
    // Attaching in the constructor lets the counter see lines from the connection onward, but it
    // counts nothing until page is set.
    ReadAllEndToEndTest() { window.frameLog().attach(&counter); }

    // Connects, and waits for the read of the installed BIC count that every connection starts.
    void connectQuietly(sim::SimOptions options = {}) {
        connectToSimulator(options);
        // Waiting here keeps the connection's own BIC-count read from landing inside a later
        // read-all.
        ASSERT_TRUE(waitFor([&] { return window.flags().bicCountKnown; }));
    }

    const QWidget* pageOf(const ReadAllPage& page) {
        // The page is the tab at page.tab inside the parameter tab widget.
        return control<QTabWidget>(kParameterTabs)->widget(page.tab);
    }
    QString name(const ReadAllPage& page, const char* part) {
        // For example, kReadAllPages[0] with "Button" gives cellVoltageReadAllButton, the name the
        // cancel test clicks from its script.
        return QString::fromLatin1(page.stem) + QLatin1StringView(part);
    }
    QPushButton* button(const ReadAllPage& page) {
        return window.controls().get<QPushButton>(name(page, "Button"));
    }
    QString status(const ReadAllPage& page) {
        return window.controls().get<QLabel>(name(page, "StatusLabel"))->text();
    }
    QProgressBar* progress(const ReadAllPage& page) {
        return window.controls().get<QProgressBar>(name(page, "Progress"));
    }
    // Presses the page's button from a script and waits until the read-all has ended.
    bool readAll(const ReadAllPage& page, int ms = 30000) {
        // The press goes through a script, like a tool user's; the check is an EXPECT, so the wait
        // below still runs and reports.
        EXPECT_EQ(runToolScript(QStringLiteral("click MainWindow %1\n").arg(name(page, "Button"))),
                  QString());
        // The caption returns to 全部读取 however the sequence ends; the default timeout allows 30 s.
        return waitFor([&] { return button(page)->text() == QStringLiteral("全部读取"); }, ms);
    }

    WaitingCounter counter;
};

TEST_F(ReadAllEndToEndTest, EveryPageReadsEachOfItsRowsOneAtATime) {
    connectQuietly(sim::demoOptions());
    // The counter is reset for every page, so one page's reads do not carry into the next.
    for (const ReadAllPage& page : kReadAllPages) {
        SCOPED_TRACE(page.stem);
        counter = {};
        counter.page = pageOf(page);
        ASSERT_TRUE(readAll(page));
        // This requires exactly one row waiting at the busiest send, which is never two and at
        // least one.
        EXPECT_EQ(counter.most, 1);
        const int total = progress(page)->maximum();
        // At least one request per row is required; GE allows further sent lines besides those.
        EXPECT_GE(counter.reads, total);
        EXPECT_EQ(progress(page)->value(), total);
        // With 20 rows, for example, the status must read 已读取全部 20 项.
        EXPECT_EQ(status(page), QStringLiteral("已读取全部 %1 项").arg(total));
        // No label of the page may be left showing 无应答.
        for (const QLabel* label : pageOf(page)->findChildren<QLabel*>())
            EXPECT_NE(label->text(), QStringLiteral("无应答")) << label->objectName().toStdString();
    }
}

// Row after row, as the engineer sees them: down the page, and left to right along a line.
TEST_F(ReadAllEndToEndTest, ReadsTheRowsInTheOrderThePageShowsThem) {
    connectQuietly(sim::demoOptions());
    // The window is shown so that the layout gives the labels real positions for mapTo.
    window.show();
    auto* tabs = control<QTabWidget>(kParameterTabs);
    auto* main = control<QTabWidget>("总选择夹");
    // The main tab that holds the parameter tabs is selected, so the pages are visible and laid
    // out.
    for (int index = 0; index < main->count(); ++index)
        if (main->widget(index)->isAncestorOf(tabs)) main->setCurrentIndex(index);
    for (const ReadAllPage& page : {kReadAllPages[0], kReadAllPages[1], kReadAllPages[4]}) {
        SCOPED_TRACE(page.stem);
        tabs->setCurrentIndex(page.tab);
        // Events are processed so the switched tab is laid out before positions are read.
        QApplication::processEvents();
        counter = {};
        counter.page = pageOf(page);
        ASSERT_TRUE(readAll(page));
        // There must be exactly one recorded label per row of the page.
        ASSERT_EQ(int(counter.order.size()), progress(page)->maximum());
        for (std::size_t i = 1; i < counter.order.size(); ++i) {
            const QPoint before = counter.order[i - 1]->mapTo(pageOf(page), QPoint());
            const QPoint now = counter.order[i]->mapTo(pageOf(page), QPoint());
            // Each row must be either lower on the page, or on the same line and further right. A
            // label at (200,40) after one at (10,40) passes; the reverse fails.
            EXPECT_TRUE(now.y() > before.y() || (now.y() == before.y() && now.x() > before.x()))
                << counter.order[i - 1]->objectName().toStdString() << " before "
                << counter.order[i]->objectName().toStdString();
        }
    }
}

TEST_F(ReadAllEndToEndTest, ASilentRowIsListedByItsCaptionAndTheOthersStillAnswer) {
    sim::SimOptions options;
    // The simulator stays silent for requests matching this rule; the expectations below show that
    // the silenced row is the one captioned 放电终止电压.
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A00180/05")).value());
    connectQuietly(options);
    // The shortest answer deadline makes the silent row give up quickly.
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    const ReadAllPage& cells = kReadAllPages[0];
    ASSERT_TRUE(readAll(cells));
    const int total = progress(cells)->maximum();
    // The status gives the row total, the number of silent rows and each silent row's caption.
    EXPECT_EQ(status(cells), QStringLiteral("%1 项中 1 项无应答：放电终止电压").arg(total));
    EXPECT_EQ(text("放电终止电压显示标签"), QStringLiteral("无应答"));
    EXPECT_NE(text("恢复放电电压显示标签"), QStringLiteral("无应答"));

    // The list follows the language.
    control<QAbstractButton>("英文单选框")->click();
    // After the language switch, the same list is shown in English without a new read.
    EXPECT_EQ(status(cells),
              QStringLiteral("1 of %1 rows did not answer: Stop discharge voltage").arg(total));
    EXPECT_EQ(button(cells)->text(), QStringLiteral("Read all"));
}

TEST_F(ReadAllEndToEndTest, ASecondPressCancelsAndNothingMoreIsSent) {
    sim::SimOptions options;
    // This rule silences the first row of the cell page, so the sequence waits there.
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A00174")).value());
    connectQuietly(options);
    const ReadAllPage& cells = kReadAllPages[0];
    counter.page = pageOf(cells);
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow cellVoltageReadAllButton\n")),
              QString());
    // While the read runs, the button offers to cancel.
    EXPECT_EQ(button(cells)->text(), QStringLiteral("取消读取"));
    // The first row stays silent: the sequence waits for it when the second press comes.
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow cellVoltageReadAllButton\n")),
              QString());
    // The second press ends the sequence at once, with no wait for the first row's deadline.
    EXPECT_EQ(button(cells)->text(), QStringLiteral("全部读取"));
    // Zero rows were read because the first one never answered.
    EXPECT_EQ(status(cells),
              QStringLiteral("已取消，读取了 0 / %1 项").arg(progress(cells)->maximum()));
    // After the cancel, 300 ms must pass with no further sent line.
    const int sent = counter.reads;
    QTest::qWait(300);
    EXPECT_EQ(counter.reads, sent);
}

// The rows after the link closed are listed at once, not each after its deadline.
TEST_F(ReadAllEndToEndTest, ALinkClosedMidwayEndsTheReadWithTheRestListed) {
    sim::SimOptions options;
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A00174")).value());
    connectQuietly(options);
    // The short deadline bounds the first row's wait; the remaining rows must still end within the
    // 4 s allowed below.
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    const ReadAllPage& cells = kReadAllPages[0];
    // The button is clicked directly, so the read has started before the link is pressed off.
    button(cells)->click();
    pressConnect();  // stops the link while the first row waits
    // The connect button no longer offers 停止, so the press has closed the link.
    ASSERT_NE(connectCaption(), QStringLiteral("停止"));
    ASSERT_TRUE(waitFor([&] { return button(cells)->text() == QStringLiteral("全部读取"); }, 4000));
    const int total = progress(cells)->maximum();
    // Only the text before the full-width colon is compared: every row must be listed, for example
    // 30 项中 30 项无应答.
    EXPECT_EQ(status(cells).section(u'：', 0, 0), QStringLiteral("%1 项中 %1 项无应答").arg(total));
}

// The link is never connected in this test.
TEST_F(ReadAllEndToEndTest, WithoutALinkNothingIsSent) {
    const ReadAllPage& pack = kReadAllPages[4];
    counter.page = pageOf(pack);
    button(pack)->click();
    // The message is shown at once on the click, with no wait.
    EXPECT_EQ(status(pack), QStringLiteral("未连接，无法读取"));
    EXPECT_EQ(button(pack)->text(), QStringLiteral("全部读取"));
    // Not a single line is sent.
    EXPECT_EQ(counter.reads, 0);
}

// Runs the same read-all check over each module window; the helpers read the controls of the
// window named by the parameter.
class WindowReadAllTest : public ReadAllEndToEndTest,
                          public ::testing::WithParamInterface<WindowId> {
protected:
    // This dereferences the window's control index, so it may only be called after the script has
    // opened the window.
    const ControlIndex& opened() { return *window.windows().controls(GetParam()); }
    QString barText(const char* name) { return controlText(opened(), name); }
};

// The demo's devices answer every row a read-all asks.
TEST_P(WindowReadAllTest, ReadsEveryRowOfTheWindowOneAtATime) {
    connectQuietly(sim::demoOptions());
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    // windowInfo gives the name the script uses for this window.
    const QString name = QString::fromLatin1(windowInfo(GetParam()).name);
    ASSERT_EQ(runToolScript(QStringLiteral("open %1\n").arg(name)), QString());
    // Every label of the whole window is counted, not just one tab.
    counter.page = opened().window();
    ASSERT_EQ(runToolScript(QStringLiteral("click %1 readAllButton\n").arg(name)), QString());
    ASSERT_TRUE(
        waitFor([&] { return barText("readAllButton") == QStringLiteral("全部读取"); }, 60000));
    const int total = opened().get<QProgressBar>("readAllProgress")->maximum();
    EXPECT_GT(total, 1);
    // The meters' bar is below tabs: it names the tab it read.
    const bool tabbed = GetParam() == WindowId::AcMeter || GetParam() == WindowId::DcMeter;
    const QString whole = QStringLiteral("已读取全部 %1 项").arg(total);
    if (tabbed)
        EXPECT_TRUE(barText("readAllStatusLabel").startsWith(whole + QStringLiteral("（“")))
            << barText("readAllStatusLabel").toStdString();
    else
        EXPECT_EQ(barText("readAllStatusLabel").toStdString(), whole.toStdString());
    EXPECT_EQ(counter.most, 1);
    EXPECT_GE(counter.reads, total);
}

INSTANTIATE_TEST_SUITE_P(ModuleWindows, WindowReadAllTest,
                         ::testing::Values(WindowId::SwitchControl, WindowId::Environment,
                                           WindowId::Nrf24, WindowId::ChargerModule,
                                           WindowId::AcMeter, WindowId::Pcs, WindowId::Mppt,
                                           WindowId::Ems, WindowId::ParallelUnit, WindowId::DcMeter,
                                           WindowId::Wifi, WindowId::ThermalModule,
                                           WindowId::Insulation),
                         [](const ::testing::TestParamInfo<WindowId>& info) {
                             // Each window's name becomes the test name's suffix, so it must be a
                             // valid gtest name.
                             return std::string(windowInfo(info.param).name);
                         });

// The DC meter window of the demo after `clicks` (buttons of that window), once its read-all
// has ended; every line sent is counted.
class DcMeterReadAllTest : public ReadAllEndToEndTest {
protected:
    // Connects to the demo, opens the DC meter window and presses the given buttons in order, then
    // waits for the read-all to end.
    const ControlIndex& readAfter(std::initializer_list<const char*> clicks) {
        connectQuietly(sim::demoOptions());
        // page is set only so that appendSent records lines; these tests look at lines, not at
        // most.
        counter.page = &window;
        EXPECT_EQ(runToolScript(QStringLiteral("open DcMeterWindow\n") +
                                ModuleEndToEndTest::clicks("DcMeterWindow", clicks)),
                  QString());
        const ControlIndex& meter = *window.windows().controls(WindowId::DcMeter);
        // An EXPECT is used here, so the index is returned even if the read-all never ended.
        EXPECT_TRUE(waitFor([&] { return controlText(meter, "readAllButton") == u"全部读取"; }));
        return meter;
    }
};

TEST_F(DcMeterReadAllTest, AWindowOfSeveralModulesReadsTheSelectedOne) {
    // The next module is chosen first, and then the read-all is pressed.
    const ControlIndex& meter = readAfter({"下一个模块编号按钮", "readAllButton"});
    EXPECT_TRUE(controlText(meter, "readAllStatusLabel").startsWith(QStringLiteral("已读取全部")));
    int moduleReads = 0;
    // Lines containing ,09A210C, other than ,09A210CF, are counted here; each one must contain
    // ,09A210C1,.
    for (const QString& line : counter.lines) {
        if (!line.contains(QStringLiteral(",09A210C")) ||
            line.contains(QStringLiteral(",09A210CF")))
            continue;
        ++moduleReads;
        EXPECT_TRUE(line.contains(QStringLiteral(",09A210C1,"))) << line.toStdString();
    }
    // At least one such line must have been sent.
    EXPECT_GT(moduleReads, 0);
}

// The module chosen at the press is read, or nothing: rows whose turn comes after another
// module was chosen are listed, and no request goes to the new module.
TEST_F(DcMeterReadAllTest, ChoosingAnotherModuleMidwayLeavesTheRestUnread) {
    // The order is reversed from the previous test: the read starts first, and then the next
    // module is chosen.
    const ControlIndex& meter = readAfter({"readAllButton", "下一个模块编号按钮"});
    const int total = meter.get<QProgressBar>("readAllProgress")->maximum();
    // The status starts with the row total and 项中, the same form as a read with rows left
    // unanswered.
    EXPECT_TRUE(
        controlText(meter, "readAllStatusLabel").startsWith(QStringLiteral("%1 项中 ").arg(total)));
    // Not one sent line may contain ,09A210C1,.
    for (const QString& line : counter.lines)
        EXPECT_FALSE(line.contains(QStringLiteral(",09A210C1,"))) << line.toStdString();
}

TEST_F(ReadAllEndToEndTest, ClosingTheWindowCancelsItsReadAll) {
    sim::SimOptions options;
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A210CF")).value());
    connectQuietly(options);
    ASSERT_EQ(runToolScript(QStringLiteral("open PcsWindow\nclick PcsWindow readAllButton\n")),
              QString());
    const ControlIndex& pcs = *window.windows().controls(WindowId::Pcs);
    // Counting starts only after the clicks, so only lines sent after the close can count.
    counter.page = pcs.window();
    // The close cancels at once; both checks below run without any wait.
    pcs.window()->close();
    EXPECT_EQ(controlText(pcs, "readAllButton"), QStringLiteral("全部读取"));
    EXPECT_TRUE(controlText(pcs, "readAllStatusLabel").startsWith(QStringLiteral("已取消")));
    // After the close, 300 ms must pass with no further sent line.
    const int sent = counter.reads;
    QTest::qWait(300);
    EXPECT_EQ(counter.reads, sent);
}

}  // namespace
}  // namespace bms::test
