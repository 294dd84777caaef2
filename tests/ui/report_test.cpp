// The report of a visit: what it gathers from the main window (parameters as the pages show
// them, the latest cells of every BIC, the lamps lit, the journal), how its HTML names and
// escapes them in either language, where its files go, and the button that writes them.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include "core/codecs.h"
#include "support/main_window_fixture.h"
#include "ui/report_content.h"
#include "ui/report_files.h"
#include "ui/report_html.h"

namespace bms::test {
namespace {

// Returns chart file names instead of images, so an img src can be compared as plain text; BIC 1
// gives chart1.png, which the cell table test looks for.
QString noCharts(int bic) {
    return QStringLiteral("chart%1.png").arg(bic);
}

// Linear search by caption in which the first match wins. It returns nullptr when no caption
// matches, and the pointer is valid only while report.parameters is left unchanged.
const ReportValue* parameterShownBy(const ReportContent& report, const QString& caption) {
    for (const ReportValue& line : report.parameters)
        if (line.caption == caption) return &line;
    return nullptr;
}

// Four cells (cell 2 masked, cell 3 balancing) and three sensors (sensor 2 masked).
BicCells sampleBic(int bic) {
    BicCells cells;
    cells.bic = bic;
    cells.cellCount = 4;
    // Bit 1 masks the second cell, so row 2 of the cell table shows "*" for its voltage; bit 2 of
    // balancing makes the third row show ON.
    cells.maskedCells = 0b0010;
    cells.balancing = 0b0100;
    cells.millivolts = {3301, 3302, 3303, 3304};
    cells.complete = true;
    cells.sensorCount = 3;
    cells.maskedSensors = 0b010;
    // The -3 reading checks that a negative temperature prints with its sign.
    cells.celsius = {25, 26, -3};
    cells.temperaturesComplete = true;
    return cells;
}

// The read-back 3640 differs from the 3650 sent and readBackMatches is false, so the English
// journal row must end "(differs)". valueBefore is ChangeJournal::kUnknownValue, which the English
// report prints as "unknown".
JournalEntry sampleEntry() {
    JournalEntry entry;
    entry.time = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    entry.bmc = QStringLiteral("123456789");
    entry.window = QStringLiteral("MainWindow");
    entry.row = QStringLiteral("Stop charge voltage");
    entry.valueBefore = QString(ChangeJournal::kUnknownValue);
    entry.valueSent = QStringLiteral("3650");
    entry.frame = QStringLiteral("09A00182 000E42FF FFFFFFFF");
    entry.outcome = RequestOutcome::Done;
    entry.readBack = QStringLiteral("3640");
    entry.readBackMatches = false;
    return entry;
}

// A fully filled report: one pack value, one fault, an empty warnings list, one BIC, one parameter
// and one journal entry. Its time is the entry's time plus 51 seconds.
ReportContent sampleReport(Language language) {
    ReportContent report;
    report.language = language;
    report.time = QDateTime(QDate(2024, 5, 6), QTime(7, 9, 0), Qt::UTC);
    report.bmcNumber = QStringLiteral("123456789");
    report.bmcFirmware = QStringLiteral("10203");
    report.bicFirmware = QStringLiteral("305");
    report.toolVersion = QStringLiteral("bms-tool 1.0.0");
    // Only the caption and value are set; the other three fields stay empty, so the row prints no
    // unit and no age.
    report.pack = {{{}, QStringLiteral("Total Voltage"), QStringLiteral("210.2V"), {}, {}}};
    report.faults = QStringList{QStringLiteral("Cell-V")};
    // Present but empty, so the report prints "none". A reset optional would print "not received"
    // instead.
    report.warnings = QStringList{};
    report.bics = {sampleBic(1)};
    report.parameters = {{QStringLiteral("Cell Voltage"),
                          QStringLiteral("Stop charge voltage"),
                          QStringLiteral("3650"),
                          QStringLiteral("mV"),
                          {}}};
    report.journal = {sampleEntry()};
    return report;
}

// Builds the exact markup of one table row with no spaces or attributes, so contains() proves
// reportHtml emits these cells in this order with this text.
QString row(const QStringList& cells) {
    QString html = QStringLiteral("<tr>");
    for (const QString& cell : cells) html += QStringLiteral("<td>%1</td>").arg(cell);
    return html + QStringLiteral("</tr>");
}

// One string with a tag, an event handler, an ampersand and a double quote is placed in nine
// fields that come from frames or from controls.
TEST(ReportHtml, TextsFromTheWireAndTheControlsNeverBecomeMarkup) {
    ReportContent report = sampleReport(Language::English);
    const QString hostile = QStringLiteral("<img src=x onerror=alert(1)>&\"");
    report.bmcNumber = hostile;
    report.bicFirmware = hostile;
    report.pack[0].value = hostile;
    report.faults = QStringList{hostile};
    report.parameters[0].value = hostile;
    report.parameters[0].caption = hostile;
    report.journal[0].row = hostile;
    report.journal[0].valueSent = hostile;
    report.unanswered = QStringList{hostile};

    const QString html = reportHtml(report, noCharts);
    // The tag's opening and the handler are checked separately, so neither raw piece may survive
    // anywhere in the page.
    EXPECT_FALSE(html.contains(QStringLiteral("<img src=x")));
    EXPECT_FALSE(html.contains(QStringLiteral("onerror=alert(1)>")));
    // Each of them, the title included, shows as text.
    const QString escaped = QStringLiteral("&lt;img src=x onerror=alert(1)&gt;&amp;&quot;");
    // EXPECT_GE rather than EXPECT_EQ, so a field printed in more than one place does not fail the
    // test. The escaped form also proves that & and " are escaped.
    EXPECT_GE(html.count(escaped), 10) << html.toStdString();
}

// Each language's own headings and phrasings must appear, and the other language's headings must
// not. In Chinese the sample's read-back is phrased with full-width parentheses.
TEST(ReportHtml, WrittenInTheLanguageItWasMadeIn) {
    struct Case {
        Language language;
        QStringList own;
        QStringList other;
    };
    const Case cases[] = {
        {Language::Chinese,
         {"调试报告", "BMC编号", "电池组", "故障", "单体数据", "参数", "修改记录",
          "读回 3640（不一致）", "完成"},
         {"Commissioning report", "Pack", "Parameters", "Change journal", "read back"}},
        {Language::English,
         {"Commissioning report", "BMC number", "Pack", "Faults", "Cells", "Parameters",
          "Change journal", "done; read back 3640 (differs)"},
         {"调试报告", "电池组", "参数", "修改记录", "读回"}},
    };
    for (const Case& c : cases) {
        const QString html = reportHtml(sampleReport(c.language), noCharts);
        for (const QString& text : c.own) EXPECT_TRUE(html.contains(text)) << text.toStdString();
        for (const QString& text : c.other) EXPECT_FALSE(html.contains(text)) << text.toStdString();
    }
}

// A read-back without answer is no mismatch: the journal's row says it got no answer.
TEST(ReportHtml, AReadBackWithoutAnswerSaysNoAnswer) {
    // readBack is emptied and readBackAnswered is cleared, while readBackMatches stays false from
    // the sample. The page must still not call it a mismatch.
    const struct {
        Language language;
        const char* outcome;
        const char* notShown;
    } cases[] = {
        {Language::Chinese, "完成，读回：无应答", "不一致"},
        {Language::English, "done; read back: No answer", "differs"},
    };
    for (const auto& c : cases) {
        ReportContent report = sampleReport(c.language);
        report.journal.front().readBack = QString();
        report.journal.front().readBackAnswered = false;
        const QString html = reportHtml(report, noCharts);
        // Anchored to the row's end, so the outcome text must be the last cell of the journal row.
        EXPECT_TRUE(
            html.contains(QStringLiteral("<td>%1</td></tr>").arg(QString::fromUtf8(c.outcome))))
            << c.outcome;
        EXPECT_FALSE(html.contains(QString::fromUtf8(c.notShown))) << c.notShown;
    }
}

TEST(ReportHtml, ListsTheHeaderPackParametersJournalAndCells) {
    const QString html = reportHtml(sampleReport(Language::English), noCharts);
    EXPECT_TRUE(html.contains(row({"BMC number", "123456789"})));
    EXPECT_TRUE(html.contains(row({"BMC firmware version", "10203"})));
    EXPECT_TRUE(html.contains(row({"BIC firmware version", "305"})));
    EXPECT_TRUE(html.contains(row({"Tool version", "bms-tool 1.0.0"})));
    // The report's time is printed in UTC as yyyy-MM-dd HH:mm:ss.
    EXPECT_TRUE(html.contains(row({"Time (UTC)", "2024-05-06 07:09:00"})));
    EXPECT_TRUE(html.contains(row({"Total Voltage", "210.2V"})));
    EXPECT_TRUE(html.contains(row({"Faults", "Cell-V"})));
    // An empty but present warnings list prints "none".
    EXPECT_TRUE(html.contains(row({"Warnings", "none"})));
    EXPECT_TRUE(html.contains(row({"Cell Voltage", "Stop charge voltage", "3650", "mV"})));
    EXPECT_TRUE(html.contains(
        row({"2024-05-06 07:08:09", "MainWindow", "Stop charge voltage", "unknown", "3650",
             "09A00182 000E42FF FFFFFFFF", "done; read back 3640 (differs)"})));
    // The cell table as the cell page shows it; the sensors ride on the first rows.
    EXPECT_TRUE(html.contains(row({"1", "3.301V", "OFF", "1", "25"})));
    // Cell 2 and sensor 2 are both masked, so both value cells show "*", while the index cells
    // still count 2.
    EXPECT_TRUE(html.contains(row({"2", "*", "OFF", "2", "*"})));
    EXPECT_TRUE(html.contains(row({"3", "3.303V", "ON", "3", "-3"})));
    // There are only three sensors, so the fourth row's sensor cells are empty strings, not "*".
    EXPECT_TRUE(html.contains(row({"4", "3.304V", "OFF", "", ""})));
    // The chart source is whatever the callback names for BIC 1.
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"chart1.png\"")));
}

TEST(ReportHtml, SaysWhatIsNotKnown) {
    ReportContent report = sampleReport(Language::English);
    // reset() makes the faults absent rather than empty, which prints "not received" instead of
    // "none".
    report.faults.reset();
    report.bics.front().temperaturesComplete = false;
    // With no outcome and no read-back yet, the journal row's last cell must read "waiting".
    report.journal.front().outcome.reset();
    report.journal.front().readBack.reset();
    // With parametersRead false, the page is expected to carry the not-connected notice checked
    // below.
    report.parametersRead = false;
    report.unanswered = QStringList{QStringLiteral("Stop charge voltage")};
    const QString html = reportHtml(report, noCharts);
    EXPECT_TRUE(html.contains(row({"Faults", "not received"})));
    // Temperatures of the BIC before must not pass for this one's.
    EXPECT_TRUE(html.contains(row({"1", "3.301V", "OFF", "1", "*"})));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>waiting</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Not connected to a BMC")));
    EXPECT_TRUE(html.contains(QStringLiteral("Rows that did not answer: Stop charge voltage")));

    // With no BICs and no journal entries, each of those sections prints a sentence instead of an
    // empty table.
    report.bics.clear();
    report.journal.clear();
    const QString empty = reportHtml(report, noCharts);
    EXPECT_TRUE(empty.contains(QStringLiteral("No cells were read")));
    EXPECT_TRUE(empty.contains(QStringLiteral("Nothing was written in this run.")));
}

// An age is appended after the value in parentheses. lampsAge applies to both the faults row and
// the warnings row, and cellsAge, keyed by BIC number, adds a paragraph under that BIC's heading.
TEST(ReportHtml, AValueTooOldToBeCurrentCarriesItsAge) {
    ReportContent report = sampleReport(Language::English);
    report.pack[0].age = QStringLiteral("Not refreshed for 40 s");
    report.lampsAge = QStringLiteral("Not refreshed for 41 s");
    report.cellsAge[1] = QStringLiteral("Not refreshed for 42 s");
    const QString html = reportHtml(report, noCharts);
    EXPECT_TRUE(html.contains(row({"Total Voltage", "210.2V (Not refreshed for 40 s)"})));
    EXPECT_TRUE(html.contains(row({"Faults", "Cell-V (Not refreshed for 41 s)"})));
    EXPECT_TRUE(html.contains(row({"Warnings", "none (Not refreshed for 41 s)"})));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<h3>BIC 1</h3>\n<p>These values were read earlier: Not refreshed for 42 s</p>")));

    // In Chinese the age goes in full-width parentheses with no space before them.
    report.language = Language::Chinese;
    report.pack[0].age = QStringLiteral("已 40 秒未刷新");
    EXPECT_TRUE(reportHtml(report, noCharts).contains(QStringLiteral("210.2V（已 40 秒未刷新）")));
}

// The typed text is trimmed, and blank text means no report. Only .pdf, .PDF, .html or .htm is
// stripped before both extensions are added, so .2024 or .txt stays in the stem. A name that is
// only ".pdf" is not stripped.
TEST(ReportPaths, BothFilesAreNamedByThePathTyped) {
    struct Case {
        const char* typed;
        const char* pdf;  // nullptr: no report
        const char* html;
    };
    const Case cases[] = {
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"/tmp/visit", "/tmp/visit.pdf", "/tmp/visit.html"},
        {" /tmp/visit.pdf ", "/tmp/visit.pdf", "/tmp/visit.html"},
        {"/tmp/visit.PDF", "/tmp/visit.pdf", "/tmp/visit.html"},
        {"/tmp/visit.html", "/tmp/visit.pdf", "/tmp/visit.html"},
        {"/tmp/visit.htm", "/tmp/visit.pdf", "/tmp/visit.html"},
        {"/tmp/visit.2024", "/tmp/visit.2024.pdf", "/tmp/visit.2024.html"},
        {"/tmp/visit.txt", "/tmp/visit.txt.pdf", "/tmp/visit.txt.html"},
        {".pdf", ".pdf.pdf", ".pdf.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<ReportPaths> paths = reportPaths(QString::fromUtf8(c.typed));
        // ASSERT stops the case before a missing optional could be dereferenced; continue then
        // skips the blank cases.
        ASSERT_EQ(paths.has_value(), c.pdf != nullptr);
        if (!paths) continue;
        EXPECT_EQ(paths->pdf, QString::fromUtf8(c.pdf));
        EXPECT_EQ(paths->html, QString::fromUtf8(c.html));
    }
}

// The requested stem is kept only when neither file exists. If either file exists, both files get
// -yyyyMMdd-HHmmssZ from the given UTC time, e.g. visit-20241206-070809Z. If that name is taken
// too, -2 follows.
TEST(ReportPaths, AnEarlierReportIsNeverReplaced) {
    const QDateTime time(QDate(2024, 12, 6), QTime(7, 8, 9), Qt::UTC);
    struct Case {
        const char* name;
        QStringList existing;  // files already in the folder
        const char* stem;      // of the two files written
    };
    const Case cases[] = {
        {"no report yet", {}, "visit"},
        {"a file of another name", {"visit.txt", "other.pdf"}, "visit"},
        {"an earlier PDF", {"visit.pdf"}, "visit-20241206-070809Z"},
        {"an earlier HTML file", {"visit.html"}, "visit-20241206-070809Z"},
        {"an earlier report in the same second",
         {"visit.pdf", "visit.html", "visit-20241206-070809Z.html"},
         "visit-20241206-070809Z-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so files made in one case cannot affect the next.
        QTemporaryDir folder;
        for (const QString& name : c.existing) {
            QFile file(folder.filePath(name));
            // Opening for writing creates an empty file; only its existence matters to
            // unusedReportPaths.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString typed = folder.filePath(QStringLiteral("visit"));
        const ReportPaths paths = unusedReportPaths(
            {typed + QStringLiteral(".pdf"), typed + QStringLiteral(".html")}, time);
        const QString stem = folder.filePath(QString::fromUtf8(c.stem));
        EXPECT_EQ(paths.pdf, stem + QStringLiteral(".pdf"));
        EXPECT_EQ(paths.html, stem + QStringLiteral(".html"));
    }
}

// writeReport returns an empty string on success. Otherwise it returns a message in the report's
// language naming the path it could not write, with native separators.
TEST(ReportFiles, WritesBothOrSaysWhichFailed) {
    QTemporaryDir folder;
    const ReportContent report = sampleReport(Language::Chinese);
    const ReportPaths paths{folder.filePath(QStringLiteral("a.pdf")),
                            folder.filePath(QStringLiteral("a.html"))};
    ASSERT_EQ(writeReport(report, paths), QString());
    QFile pdf(paths.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    QFile html(paths.html);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    // The HTML file carries its charts inline as base64 PNG data, not as file names.
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
    EXPECT_TRUE(text.contains(QStringLiteral("调试报告")));

    const QString missing = folder.filePath(QStringLiteral("no/such/folder/b"));
    // Both files would go into the missing folder, and the message names the PDF path.
    EXPECT_EQ(writeReport(report, {missing + ".pdf", missing + ".html"}),
              QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(missing + ".pdf")));
    EXPECT_FALSE(QFile::exists(missing + ".html"));

    // A folder where the HTML file should go.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("c.html")));
    const ReportPaths blocked{folder.filePath(QStringLiteral("c.pdf")),
                              folder.filePath(QStringLiteral("c.html"))};
    EXPECT_EQ(writeReport(report, blocked),
              QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(blocked.html)));
}

// Each test starts on a serial link marked connected, with BMC number 1 typed. It also clicks the
// radio button that the English texts expected below rely on.
class ReportTest : public MainWindowTest {
protected:
    ReportTest() {
        useSerialLink();
        markConnected();
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
        control<QRadioButton>("英文单选框")->click();
    }
    // Formats one line "T,00000001,7,ID,WORD1,WORD2," ending in CR LF and dispatches it as if it
    // came from the link. word2 defaults to all F.
    void receive(const char* id, const char* word1, const char* word2 = "FFFFFFFF") {
        dispatch(QStringLiteral("T,00000001,7,%1,%2,%3,\r\n")
                     .arg(QLatin1StringView(id), QLatin1StringView(word1), QLatin1StringView(word2))
                     .toLatin1()
                     .constData());
    }
    // The frame ID is "09A11" followed by the message number and hex2 of the BIC number.
    void receiveCell(int message, int bic, const char* word1, const char* word2) {
        const QByteArray id = "09A11" + QByteArray::number(message) + hex2(bic).toLatin1();
        receive(id.constData(), word1, word2);
    }
    // Types the path and clicks the button as a user would; the outcome is read back from
    // reportStatusLabel.
    void pressReport(const QString& path) {
        control<QLineEdit>("reportPathEdit")->setText(path);
        control<QPushButton>("reportButton")->click();
    }
    QString status() { return text("reportStatusLabel"); }
};

TEST_F(ReportTest, GathersWhatThePagesShowAndEveryBicRead) {
    receive("09A10181", "000E42FF");              // stop-charge voltage 3650 mV
    receive("09A10005", "0280191A", "1B0000A0");  // Cell-V fault, Other warning
    // A save of the discharge end voltage, acknowledged.
    control<QLineEdit>("放电终止电压设定编辑框")->setText(QStringLiteral("3000"));
    // The acknowledging frame arrives only after the click, so the journal entry exists to be
    // marked Done.
    control<QPushButton>("保存放电终止电压按钮")->click();
    receive("09A10183", "05AAFFFF");
    // BIC 1 read on the cell page.
    receive("09A10101", "04FFFFFF");
    // Ticking the cell-read option starts the cell polling; the frames that follow answer messages
    // 1 to 5 for BIC 1.
    control<QAbstractButton>("读取单体信息选择框")->click();
    receiveCell(1, 1, "04020000", "19FF8000");
    receiveCell(2, 1, "0CE50CE6", "0CE70CE8");
    for (int message = 3; message <= 5; ++message) receiveCell(message, 1, "00000000", "00000000");

    // Only the labels passed in become parameters, in the order given, so parameters[1] is the BIC
    // address label.
    const ReportContent report =
        gatherReport(window, Language::English,
                     {control<QLabel>("充电终止电压显示标签"), control<QLabel>("BIC地址显示标签")});
    EXPECT_EQ(report.bmcNumber, QStringLiteral("1"));
    const ReportValue* stopCharge = parameterShownBy(report, text("充电终止电压标记标签"));
    ASSERT_NE(stopCharge, nullptr);
    EXPECT_EQ(stopCharge->value, QStringLiteral("3650"));
    EXPECT_EQ(stopCharge->unit, QStringLiteral("mV"));
    EXPECT_EQ(stopCharge->page, QStringLiteral("Cell Voltage"));
    // A value outside the parameter tables has no unit; its page is a page inside a page.
    ASSERT_EQ(report.parameters.size(), 2u);
    EXPECT_EQ(report.parameters[1].caption, text("BIC地址标记标签"));
    EXPECT_EQ(report.parameters[1].unit, QString());
    EXPECT_EQ(report.parameters[1].page, QStringLiteral("BIC › Each BIC"));
    EXPECT_EQ(report.faults, QStringList{"Cell-V"});
    EXPECT_EQ(report.warnings, QStringList{"Other"});
    ASSERT_EQ(report.bics.size(), 1u);
    EXPECT_EQ(report.bics[0].millivolts[0], 3301);
    ASSERT_EQ(report.journal.size(), 1u);
    EXPECT_EQ(report.journal[0].valueSent, QStringLiteral("3000"));
    EXPECT_EQ(report.journal[0].outcome, RequestOutcome::Done);

    const QString html = reportHtml(report, noCharts);
    EXPECT_TRUE(html.contains(row({"Cell Voltage", text("充电终止电压标记标签"), "3650", "mV"})));
    EXPECT_TRUE(html.contains(row({"1", "3.301V", "OFF", "1", "*"})));
}

// A label that shows no value is said in words and without a unit; a value has its unit, the
// charging module's readings included.
TEST_F(ReportTest, AValueNotReadIsSaidInWordsWithoutAUnit) {
    // The label's text decides the value. "*" and "Wait" mean not read, and the status words map
    // to English phrases. Only a real reading keeps the label's unit.
    struct Case {
        const char* label;
        const char* shown;
        const char* value;
        const char* unit;
    };
    const Case cases[] = {
        {"充电终止电压显示标签", "3650", "3650", "mV"},
        {"充电终止电压显示标签", "*", "not read", ""},
        {"充电终止电压显示标签", "Wait", "not read", ""},
        {"充电终止电压显示标签", "No answer", "no answer", ""},
        {"充电终止电压显示标签", "Error", "refused", ""},
        {"充电终止电压显示标签", "Done", "written, not read since", ""},
        {"直流充电口电流检测值显示标签", "12.500", "12.500", "A"},
        {"直流充电口电流检测值显示标签", "No answer", "no answer", ""},
        {"直流充电插座温度值显示标签", "1: 25,  2: 26", "1: 25,  2: 26", "°C"},
        {"直流充电插座温度值显示标签", "*", "not read", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.shown);
        auto* label = control<QLabel>(c.label);
        label->setText(QString::fromUtf8(c.shown));
        // A single label is gathered at a time, so parameters[0] is that label's entry.
        const ReportContent report = gatherReport(window, Language::English, {label});
        ASSERT_EQ(report.parameters.size(), 1u);
        EXPECT_EQ(report.parameters[0].value, QString::fromUtf8(c.value));
        EXPECT_EQ(report.parameters[0].unit, QString::fromUtf8(c.unit));
    }

    // Nothing of the pack has arrived: its temperatures are not read, not "*℃".
    const ReportContent report = gatherReport(window, Language::Chinese, {});
    const auto highest =
        std::ranges::find(report.pack, text("最高单体温度标记标签"), &ReportValue::caption);
    ASSERT_NE(highest, report.pack.end());
    EXPECT_EQ(highest->value, QStringLiteral("未读取"));
    EXPECT_EQ(highest->unit, QString());
    EXPECT_FALSE(reportHtml(report, noCharts).contains(QStringLiteral("*℃")));
}

// Both answers carry the same ID. The expectations show the first answer landing on the
// voltage-channel label and the second on the temperature-channel label, in the order the buttons
// were pressed.
TEST_F(ReportTest, TheMaskRowsPrintTheMasksTheBoardReported) {
    control<QPushButton>("读取BIC电压通道屏蔽设置按钮")->click();
    control<QPushButton>("读取BIC温感通道屏蔽设置按钮")->click();
    receive("09A12500", "000200AA", "0044FFFF");  // channels 3 and 7 masked
    receive("09A12500", "000100AA", "00FFFFFF");  // none masked
    const ReportContent report = gatherReport(window, Language::English,
                                              {control<QLabel>("读写电压通道设置提示信息标签"),
                                               control<QLabel>("读写温感通道设置提示信息标签")});
    ASSERT_EQ(report.parameters.size(), 2u);
    EXPECT_EQ(report.parameters[0].value, QStringLiteral("0x0044 (channels 3, 7 masked)"));
    EXPECT_EQ(report.parameters[1].value, QStringLiteral("0x00 (no channel masked)"));
}

// Pack values, lamps and cells that have not been refreshed for a while carry their age; those
// just refreshed carry none.
TEST_F(ReportTest, StaleValuesCarryTheirAge) {
    // The clock lambda captures nowMs by reference, so raising it ages every value without real
    // waiting.
    qint64 nowMs = 1'000'000;
    window.liveValueRules().nowMs = [&nowMs] { return nowMs; };
    receive("09A10003", "08340000", "00000000");  // pack voltage and current
    receive("09A10005", "0280191A", "1B0000A0");  // Cell-V fault, Other warning
    receive("09A10101", "04FFFFFF");
    control<QAbstractButton>("读取单体信息选择框")->click();
    receiveCell(1, 1, "04020000", "19FF8000");
    receiveCell(2, 1, "0CE50CE6", "0CE70CE8");
    for (int message = 3; message <= 5; ++message) receiveCell(message, 1, "00000000", "00000000");
    control<QAbstractButton>("读取单体信息选择框")->click();  // the summary is polled again

    // Returns the ages of the pack voltage, the lamps and BIC 1's cells, with an empty string when
    // cellsAge has no entry for BIC 1.
    const auto ages = [this] {
        const ReportContent report = gatherReport(window, Language::English, {});
        const auto voltage =
            std::ranges::find(report.pack, text("总电压标记标签"), &ReportValue::caption);
        const auto cells = report.cellsAge.find(1);
        return QStringList{voltage->age, report.lampsAge,
                           cells == report.cellsAge.end() ? QString() : cells->second};
    };
    // Just after their frames, none of the three values carries an age.
    EXPECT_EQ(ages(), (QStringList{"", "", ""}));
    // Twelve seconds later, all three values carry the same age text.
    nowMs += 12'000;
    const QString old = QStringLiteral("Not refreshed for 12 s");
    EXPECT_EQ(ages(), (QStringList{old, old, old}));
}

TEST_F(ReportTest, TheButtonWritesBothFilesOrSaysWhyNot) {
    QTemporaryDir folder;
    // Whitespace alone counts as no path, so nothing is written.
    pressReport(QStringLiteral("  "));
    EXPECT_EQ(status(), QStringLiteral("Type the report's path first."));

    // Without a link nothing can be read: the report shows what was read before, at once.
    markConnected(false);
    const QString stem = folder.filePath(QStringLiteral("visit"));
    pressReport(stem);
    EXPECT_TRUE(QFile::exists(stem + ".pdf"));
    EXPECT_TRUE(QFile::exists(stem + ".html"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Report written to %1 and %2.")
                                        .arg(QDir::toNativeSeparators(stem + ".pdf"),
                                             QDir::toNativeSeparators(stem + ".html"))))
        << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Not connected to a BMC")));

    const QString missing = folder.filePath(QStringLiteral("no/such/visit.pdf"));
    // The typed .pdf is stripped and added back, so the failure message names exactly the path
    // that was typed.
    pressReport(missing);
    EXPECT_EQ(status(), QStringLiteral("Writing the report failed: Cannot write %1")
                            .arg(QDir::toNativeSeparators(missing)));
}

// Both earlier files keep their content. The new pair goes to a timestamped stem, and the status
// names both new files.
TEST_F(ReportTest, AReportToThePathOfAnEarlierOneKeepsItAndSaysWhereItWent) {
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("visit"));
    for (const QString& path : {stem + ".pdf", stem + ".html"}) {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    markConnected(false);
    pressReport(stem + QStringLiteral(".pdf"));
    for (const QString& path : {stem + ".pdf", stem + ".html"}) {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), QByteArray("earlier report")) << path.toStdString();
    }
    // Sorted by name. Exactly two visit-* files means one new PDF and one new HTML file were
    // written beside the earlier pair.
    const QStringList written = QDir(folder.path()).entryList({"visit-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(written.size(), 2) << written.join(' ').toStdString();
    for (const QString& name : written)
        EXPECT_TRUE(status().contains(QDir::toNativeSeparators(folder.filePath(name))))
            << status().toStdString();
}

}  // namespace
}  // namespace bms::test
