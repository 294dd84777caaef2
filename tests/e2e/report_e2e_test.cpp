// The commissioning report against the simulated BMC over TCP: after cells were read and a
// parameter saved, a script types the report's path and presses "报告"; the PDF's text, as
// pdftotext extracts it, holds the BMC number, the parameter's value, the journal's entry and a
// cell voltage, in Chinese and in English, and every font it uses is embedded. A second press
// cancels the read, and a page's own read-all holds the report back; neither writes a file.

#include <QCheckBox>
#include <QLabel>
#include <QStandardPaths>

#include "core/change_journal.h"
#include "core/live_telemetry.h"
#include "core/read_all.h"
#include "e2e/module_e2e.h"
#include "support/programs.h"

namespace bms::test {
namespace {

// What a poppler tool prints for `pdf`.
QString popplerOutput(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " (Debian's poppler-utils) is not installed";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The one line of the extracted text that holds every piece of `parts`.
bool hasLineWith(const QString& text, const QStringList& parts) {
    for (const QString& line : text.split(u'\n')) {
        bool all = true;
        for (const QString& part : parts) all = all && line.contains(part);
        if (all) return true;
    }
    return false;
}

class ReportEndToEndTest : public ModuleEndToEndTest {
protected:
    // Writes the report through a script, as the engineer's button does, and returns the PDF's
    // text.
    QString makeReport(const QString& name) {
        const QString pdf = scratch.filePath(name + QStringLiteral(".pdf"));
        EXPECT_EQ(runToolScript(QStringLiteral("type MainWindow reportPathEdit %1\n"
                                               "click MainWindow reportButton\n"
                                               "wait 200\n")
                                    .arg(pdf)),
                  QString());
        EXPECT_TRUE(waitFor([&] { return QFile::exists(pdf); }, 60000))
            << text("reportStatusLabel").toStdString();
        EXPECT_TRUE(QFile::exists(scratch.filePath(name + QStringLiteral(".html"))));
        // Every font the PDF uses travels inside it: the last columns but two say "yes".
        const QStringList fonts = popplerOutput("pdffonts", {pdf}).split(u'\n').mid(2);
        for (const QString& font : fonts) {
            if (font.trimmed().isEmpty()) continue;
            EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
        }
        return popplerOutput("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
};

TEST_F(ReportEndToEndTest, ThePdfHoldsTheVisitInEitherLanguage) {
    if (onWindows()) GTEST_SKIP() << "the PDF is read with poppler's tools, which Windows lacks";
    sim::SimOptions options;
    options.pack.bicCount = 2;
    connectToSimulator(options);
    const QString bmc = text("BMC编号编辑框");
    const QString firmware = QString::number(simulator->pack().firmwareVersion());
    ASSERT_TRUE(waitFor([&] { return control<QCheckBox>("读取单体信息选择框")->isEnabled(); }));
    control<QCheckBox>("读取单体信息选择框")->click();
    ASSERT_TRUE(waitFor([&] { return window.telemetry().latestCells().contains(1); }));
    control<QCheckBox>("读取单体信息选择框")->click();
    const QString cell = formatDecimal3(simulator->pack().cellMillivolts(1, 5) / 1000.0) + u'V';

    ASSERT_EQ(runToolScript(QStringLiteral("type MainWindow 充电终止电压设定编辑框 3650\n"
                                           "click MainWindow 保存充电终止电压按钮\n")),
              QString());
    ASSERT_TRUE(waitFor([&] {
        return !window.journal().entries().empty() && window.journal().entries().back().outcome;
    }));

    const QString chinese = makeReport(QStringLiteral("中文报告"));
    EXPECT_TRUE(chinese.contains(QStringLiteral("调试报告")));
    EXPECT_TRUE(hasLineWith(chinese, {QStringLiteral("BMC编号"), bmc}));
    // The report reads the firmware version itself.
    EXPECT_TRUE(hasLineWith(chinese, {QStringLiteral("BMC固件版本"), firmware}));
    EXPECT_TRUE(hasLineWith(chinese, {QStringLiteral("单体电压"), QStringLiteral("充电终止电压"),
                                      QStringLiteral("3650"), QStringLiteral("mV")}))
        << chinese.toStdString();
    EXPECT_TRUE(hasLineWith(chinese, {QStringLiteral("MainWindow"), QStringLiteral("充电终止电压"),
                                      QStringLiteral("3650"), QStringLiteral("完成")}))
        << chinese.toStdString();
    EXPECT_TRUE(hasLineWith(chinese, {QStringLiteral("5"), cell}));

    control<QRadioButton>("英文单选框")->click();
    const QString english = makeReport(QStringLiteral("english"));
    EXPECT_TRUE(english.contains(QStringLiteral("Commissioning report")));
    EXPECT_FALSE(english.contains(QStringLiteral("调试报告")));
    EXPECT_TRUE(hasLineWith(english, {QStringLiteral("BMC number"), bmc}));
    EXPECT_TRUE(hasLineWith(english, {QStringLiteral("BMC firmware version"), firmware}))
        << english.left(600).toStdString();
    EXPECT_TRUE(
        hasLineWith(english, {QStringLiteral("Cell Voltage"), QStringLiteral("Stop charge voltage"),
                              QStringLiteral("3650"), QStringLiteral("mV")}))
        << english.toStdString();
    // The journal names the row in the language of the write.
    EXPECT_TRUE(hasLineWith(english, {QStringLiteral("MainWindow"), QStringLiteral("充电终止电压"),
                                      QStringLiteral("3650"), QStringLiteral("done")}))
        << english.toStdString();
    EXPECT_TRUE(hasLineWith(english, {QStringLiteral("5"), cell}));
}

TEST_F(ReportEndToEndTest, CancelledOrHeldBackByAPageReadingItWritesNothing) {
    connectToSimulator();
    const QString pdf = scratch.filePath(QStringLiteral("cancelled.pdf"));
    ASSERT_EQ(runToolScript(QStringLiteral("type MainWindow reportPathEdit %1\n"
                                           "click MainWindow reportButton\n"
                                           "wait 300\n"
                                           "click MainWindow reportButton\n")
                                .arg(pdf)),
              QString());
    EXPECT_EQ(text("reportStatusLabel"), QStringLiteral("已取消，没有写入报告。"));
    EXPECT_FALSE(window.findChild<ReadAll*>()->isRunning());
    // The rows that were still to be read stay unread, and nothing is written later.
    QTest::qWait(500);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("cancelled.html"))));

    // While a page reads all its rows, the report waits for its turn rather than mixing in.
    ASSERT_EQ(runToolScript(QStringLiteral("click MainWindow cellVoltageReadAllButton\n"
                                           "click MainWindow reportButton\n")),
              QString());
    EXPECT_EQ(text("reportStatusLabel"),
              QStringLiteral("另一个全部读取正在进行，请等它结束后再试。"));
    EXPECT_TRUE(window.findChild<ReadAll*>()->isRunning());
    ASSERT_TRUE(waitFor([&] { return !window.findChild<ReadAll*>()->isRunning(); }));
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace bms::test
