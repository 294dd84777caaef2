// Read-all on the parameter pages against the simulated BMC: every page reads all its rows, one
// request at a time; a row that stays silent is listed; a second press cancels.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "core/request_tracker.h"
#include "core/user_settings.h"
#include "e2e/module_e2e.h"
#include "params/parameter_read_all.h"

namespace bms::test {
namespace {

// At every line the tool sends, how many value labels of the page wait for their answer.
struct WaitingCounter : FrameLogSink {
    const QWidget* page = nullptr;
    int most = 0;
    int reads = 0;
    void appendReceived(const QString&) override {}
    void appendSent(const QString& line) override {
        if (!page || line.contains(QStringLiteral(",5,"))) return;  // the status poll
        ++reads;
        int waiting = 0;
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == WaitText) ++waiting;
        most = std::max(most, waiting);
    }
};

class ReadAllEndToEndTest : public ModuleEndToEndTest {
protected:
    ReadAllEndToEndTest() { window.frameLog().attach(&counter); }

    // Connects, and waits for the read of the installed BIC count that every connection starts.
    void connectQuietly(sim::SimOptions options = {}) {
        connectToSimulator(options);
        ASSERT_TRUE(waitFor([&] { return window.flags().bicCountKnown; }));
    }

    const QWidget* pageOf(const ReadAllPage& page) {
        return control<QTabWidget>(kParameterTabs)->widget(page.tab);
    }
    QString name(const ReadAllPage& page, const char* part) {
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
        EXPECT_EQ(runToolScript(QStringLiteral("click MainWindow %1\n").arg(name(page, "Button"))),
                  QString());
        return waitFor([&] { return button(page)->text() == QStringLiteral("全部读取"); }, ms);
    }

    WaitingCounter counter;
};

TEST_F(ReadAllEndToEndTest, EveryPageReadsEachOfItsRowsOneAtATime) {
    connectQuietly();
    for (const ReadAllPage& page : kReadAllPages) {
        SCOPED_TRACE(page.stem);
        counter = {};
        counter.page = pageOf(page);
        ASSERT_TRUE(readAll(page));
        EXPECT_EQ(counter.most, 1);
        const int total = progress(page)->maximum();
        EXPECT_GE(counter.reads, total);
        EXPECT_EQ(progress(page)->value(), total);
        EXPECT_EQ(status(page), QStringLiteral("已读取全部 %1 项").arg(total));
        for (const QLabel* label : pageOf(page)->findChildren<QLabel*>())
            EXPECT_NE(label->text(), QStringLiteral("无应答")) << label->objectName().toStdString();
    }
}

TEST_F(ReadAllEndToEndTest, ASilentRowIsListedByItsCaptionAndTheOthersStillAnswer) {
    sim::SimOptions options;
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A00180/05")).value());
    connectQuietly(options);
    window.requests().setDeadline(UserSettings::kMinAnswerDeadlineMs);
    const ReadAllPage& cells = kReadAllPages[0];
    ASSERT_TRUE(readAll(cells));
    const int total = progress(cells)->maximum();
    EXPECT_EQ(status(cells), QStringLiteral("%1 项中 1 项无应答：放电终止电压").arg(total));
    EXPECT_EQ(text("放电终止电压显示标签"), QStringLiteral("无应答"));
    EXPECT_NE(text("恢复放电电压显示标签"), QStringLiteral("无应答"));

    // The list follows the language.
    control<QAbstractButton>("英文单选框")->click();
    EXPECT_EQ(status(cells),
              QStringLiteral("1 of %1 rows did not answer: Stop discharge voltage").arg(total));
    EXPECT_EQ(button(cells)->text(), QStringLiteral("Read all"));
}

TEST_F(ReadAllEndToEndTest, ASecondPressCancelsAndNothingMoreIsSent) {
    sim::SimOptions options;
    options.requestFaults.silenced.append(
        sim::RequestRule::parse(QStringLiteral("09A00174")).value());
    connectQuietly(options);
    const ReadAllPage& cells = kReadAllPages[0];
    counter.page = pageOf(cells);
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow cellVoltageReadAllButton\n")),
              QString());
    EXPECT_EQ(button(cells)->text(), QStringLiteral("取消读取"));
    // The first row stays silent: the sequence waits for it when the second press comes.
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow cellVoltageReadAllButton\n")),
              QString());
    EXPECT_EQ(button(cells)->text(), QStringLiteral("全部读取"));
    EXPECT_EQ(status(cells),
              QStringLiteral("已取消，读取了 0 / %1 项").arg(progress(cells)->maximum()));
    const int sent = counter.reads;
    QTest::qWait(300);
    EXPECT_EQ(counter.reads, sent);
}

TEST_F(ReadAllEndToEndTest, WithoutALinkNothingIsSent) {
    const ReadAllPage& pack = kReadAllPages[4];
    counter.page = pageOf(pack);
    button(pack)->click();
    EXPECT_EQ(status(pack), QStringLiteral("未连接，无法读取"));
    EXPECT_EQ(button(pack)->text(), QStringLiteral("全部读取"));
    EXPECT_EQ(counter.reads, 0);
}

}  // namespace
}  // namespace bms::test
