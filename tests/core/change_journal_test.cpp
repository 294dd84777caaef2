// The change journal: an entry per write with its row, values and frame, its outcome filled in
// when it arrives, the day files it appends to, the password it never keeps in the clear, and
// its window's filter, clear and CSV export.

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "controls/window_registry.h"
#include "core/change_journal.h"
#include "core/change_journal_window.h"
#include "core/request_tracker.h"
#include "support/main_window_fixture.h"
#include "support/memory_journal_disk.h"

namespace bms {
namespace {

// The value label of the discharge end voltage row, the control every save here writes through.
constexpr const char* kValueLabel = "放电终止电压显示标签";
// The caption label beside that value label; its text is what an entry records as the row's name.
constexpr const char* kCaptionLabel = "放电终止电压标记标签";

// Every line of a journal file, parsed.
std::vector<QJsonObject> fileLines(const QString& path) {
    QFile file(path);
    std::vector<QJsonObject> lines;
    // A file not written yet gives no lines, not a failure, so a count on it reads zero.
    if (!file.open(QIODevice::ReadOnly)) return lines;
    // Splitting on '\n' leaves an empty piece after the final newline, which is skipped; a line
    // that does not parse gives an empty object.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

// Entries are stamped in UTC, so today's file is the one named after the current UTC date.
QString todaysFile(const ChangeJournal& journal) {
    return journal.file().pathFor(QDateTime::currentDateTimeUtc().date());
}

class ChangeJournalTest : public test::MainWindowTest {
protected:
    ChangeJournal& journal() { return window.journal(); }
    RequestTracker& requests() { return window.requests(); }

    // A save of the discharge end voltage row as its engine sends it.
    void save(const QString& shownBefore, const char* value = "3.000") {
        auto* label = control<QLabel>(kValueLabel);
        label->setText(shownBefore);
        requests().startWrite(label, QString::fromUtf8(value), "09A00182", "050BB8FF", "FFFFFFFF");
        label->setText(WaitText);
    }
    void report(RequestOutcome outcome, const char* value, bool matches = true) {
        auto* label = control<QLabel>(kValueLabel);
        // The answer comes first and then the report; `matches` only carries meaning for
        // read-backs.
        requests().answer(label);
        requests().report(label, outcome, QString::fromUtf8(value), matches);
    }
    // The lines of today's file that belong to `entry`: its sent line and its outcome lines.
    std::vector<QJsonObject> linesOf(const JournalEntry& entry) {
        std::vector<QJsonObject> lines;
        for (const QJsonObject& line : fileLines(todaysFile(journal())))
            if (line[QStringLiteral("entry")].toString() == entry.id) lines.push_back(line);
        return lines;
    }
};

struct Report {
    RequestOutcome outcome;
    const char* value;
    // Defaults to true so that only a differing read-back needs to name it.
    bool matches = true;
};

// `outcome` empty means the entry still waits; `readBack` empty means no read-back was reported,
// while an empty QString means one came back without a value; `fileOutcomes` lists the outcome
// strings expected after the sent line, in order; `readBackAnswered` is false only for the
// read-back without answer.
struct OutcomeCase {
    const char* name;
    std::vector<Report> reports;
    std::optional<RequestOutcome> outcome;
    const char* outcomeValue;
    std::optional<QString> readBack;
    bool readBackMatches;
    QStringList fileOutcomes;
    bool readBackAnswered = true;
};

TEST_F(ChangeJournalTest, EachWriteIsAnEntryAndItsOutcomesFillItInMemoryAndInTheFile) {
    using enum RequestOutcome;
    const OutcomeCase cases[] = {
        {"still waiting", {}, std::nullopt, "", std::nullopt, true, {}},
        {"done", {{Done, "Done"}}, Done, "Done", std::nullopt, true, {"done"}},
        {"refused", {{Refused, "Error"}}, Refused, "Error", std::nullopt, true, {"refused"}},
        {"no answer",
         {{NoAnswer, "无应答"}},
         NoAnswer,
         "无应答",
         std::nullopt,
         true,
         {"no answer"}},
        {"read back, same value",
         {{Done, "Done"}, {ReadBack, "3.000", true}},
         Done,
         "Done",
         QStringLiteral("3.000"),
         true,
         {"done", "read back"}},
        {"read back, another value",
         {{Done, "Done"}, {ReadBack, "3.256", false}},
         Done,
         "Done",
         QStringLiteral("3.256"),
         false,
         {"done", "read back"}},
        // No value read back: neither matching nor differing.
        {"read back without answer",
         {{Done, "Done"}, {ReadBackNoAnswer, ""}},
         Done,
         "Done",
         QString(),
         true,
         {"done", "read back: no answer"},
         false},
        // A read-back belongs to a save that was done: it fills no entry still waiting.
        {"read back without a done",
         {{ReadBack, "3.000", true}},
         std::nullopt,
         "",
         std::nullopt,
         true,
         {}},
    };
    // Each case makes a new entry, so the checks read only the newest one and earlier cases cannot
    // leak into it.
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The BMC number is set before each save, so every entry records "7".
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("7"));
        save(QStringLiteral("2.800"));
        for (const Report& r : c.reports) report(r.outcome, r.value, r.matches);

        const JournalEntry& entry = journal().entries().back();
        EXPECT_EQ(entry.bmc, QStringLiteral("7"));
        EXPECT_EQ(entry.window, QStringLiteral("MainWindow"));
        EXPECT_EQ(entry.control, QString::fromUtf8(kValueLabel));
        EXPECT_EQ(entry.row, text(kCaptionLabel));
        EXPECT_EQ(entry.valueBefore, QStringLiteral("2.800"));
        EXPECT_EQ(entry.valueSent, QStringLiteral("3.000"));
        EXPECT_EQ(entry.frame, QStringLiteral("09A00182 050BB8FF FFFFFFFF"));
        // The stamp must fall within five seconds of now and be in UTC.
        EXPECT_LE(entry.time.secsTo(QDateTime::currentDateTimeUtc()), 5);
        EXPECT_EQ(entry.time.timeSpec(), Qt::UTC);
        EXPECT_EQ(entry.outcome, c.outcome);
        EXPECT_EQ(entry.outcomeValue, QString::fromUtf8(c.outcomeValue));
        EXPECT_EQ(entry.readBack, c.readBack);
        EXPECT_EQ(entry.readBackMatches, c.readBackMatches);
        EXPECT_EQ(entry.readBackAnswered, c.readBackAnswered);

        const std::vector<QJsonObject> lines = linesOf(entry);
        // One sent line plus one line for each outcome the case expects, so a stray or missing
        // outcome line fails here before the lines are indexed.
        ASSERT_EQ(lines.size(), std::size_t(1 + c.fileOutcomes.size()));
        const QJsonObject& sent = lines.front();
        EXPECT_EQ(sent[QStringLiteral("type")].toString(), QStringLiteral("sent"));
        EXPECT_EQ(sent[QStringLiteral("bmc")].toString(), QStringLiteral("7"));
        EXPECT_EQ(sent[QStringLiteral("row")].toString(), entry.row);
        EXPECT_EQ(sent[QStringLiteral("control")].toString(), entry.control);
        EXPECT_EQ(sent[QStringLiteral("valueBefore")].toString(), QStringLiteral("2.800"));
        EXPECT_EQ(sent[QStringLiteral("valueSent")].toString(), QStringLiteral("3.000"));
        EXPECT_EQ(sent[QStringLiteral("frame")].toString(), entry.frame);
        // The time written to the file parses back, with its milliseconds, to the same moment kept
        // in memory.
        EXPECT_EQ(QDateTime::fromString(sent[QStringLiteral("time")].toString(), Qt::ISODateWithMs),
                  entry.time);
        for (int i = 0; i < c.fileOutcomes.size(); ++i) {
            const QJsonObject& line = lines[std::size_t(i + 1)];
            EXPECT_EQ(line[QStringLiteral("type")].toString(), QStringLiteral("outcome"));
            EXPECT_EQ(line[QStringLiteral("outcome")].toString(), c.fileOutcomes[i]);
        }
        // Only an answered read-back writes a value and a match flag; one without answer writes
        // neither field.
        if (c.readBack && c.readBackAnswered) {
            EXPECT_EQ(lines.back()[QStringLiteral("value")].toString(), *c.readBack);
            EXPECT_EQ(lines.back()[QStringLiteral("matches")].toBool(), c.readBackMatches);
        }
        if (c.readBack && !c.readBackAnswered) {
            EXPECT_FALSE(lines.back().contains(QStringLiteral("value")));
            EXPECT_FALSE(lines.back().contains(QStringLiteral("matches")));
        }
    }
}

// Two saves of the same row both wait; the single refusal fills the newer one, and the older one
// stays waiting.
TEST_F(ChangeJournalTest, AnOutcomeFillsTheNewestWaitingEntryOfItsRowOnly) {
    save(QStringLiteral("1.000"), "2.000");
    save(QStringLiteral("Wait"), "3.000");
    report(RequestOutcome::Refused, "Error");
    const std::deque<JournalEntry>& entries = journal().entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.back().outcome, RequestOutcome::Refused);
    EXPECT_FALSE(entries[entries.size() - 2].outcome.has_value());
    // An outcome of a row the journal never saw written changes nothing.
    auto* other = control<QLabel>("修改密码状态标签");
    requests().report(other, RequestOutcome::Done, QStringLiteral("Done"));
    EXPECT_FALSE(entries[entries.size() - 2].outcome.has_value());
}

TEST_F(ChangeJournalTest, AValueBeforeIsUnknownWhenTheRowShowedNoValue) {
    // Placeholders and status words, in both languages, say the row showed no value and are
    // recorded as "unknown"; real values such as "3.300" or "YES" are kept as shown.
    const std::pair<const char*, const char*> cases[] = {
        {"*", "unknown"},         {"", "unknown"},      {"Wait", "unknown"},
        {"Done", "unknown"},      {"Error", "unknown"}, {"无应答", "unknown"},
        {"No answer", "unknown"}, {"3.300", "3.300"},   {"YES", "YES"},
    };
    // Each shown text gets its own save and therefore its own newest entry.
    for (const auto& [shown, recorded] : cases) {
        SCOPED_TRACE(shown);
        save(QString::fromUtf8(shown));
        EXPECT_EQ(journal().entries().back().valueBefore, QString::fromUtf8(recorded));
    }
}

// The row's name is taken from its caption when the write is made, so the English save keeps an
// English name after the switch back to Chinese.
TEST_F(ChangeJournalTest, TheRowIsNamedInTheDisplayLanguageOfTheWrite) {
    control<QRadioButton>("英文单选框")->click();
    save(QStringLiteral("*"));
    const QString english = journal().entries().back().row;
    control<QRadioButton>("简体中文单选框")->click();
    save(QStringLiteral("*"));
    const QString chinese = journal().entries().back().row;
    EXPECT_EQ(chinese, QStringLiteral("放电终止电压"));
    EXPECT_FALSE(english.isEmpty());
    EXPECT_NE(english, chinese);
}

TEST_F(ChangeJournalTest, TheWifiPasswordWordIsMaskedInTheEntryAndItsFile) {
    // Word 2 of the WiFi password block carries four characters of the password ("1234").
    journal().requestSent({QStringLiteral("WifiWindow"), QStringLiteral("WiFi密码值显示标签"),
                           QStringLiteral("*"), QStringLiteral("****"), "20000000", "B2000020",
                           "31323334"});
    // Only the third word is masked, replaced by eight asterisks of the same width, in memory and,
    // as checked below, in the file.
    EXPECT_EQ(journal().entries().back().frame, QStringLiteral("20000000 B2000020 ********"));
    // The same block's neighbour, the SSID, is kept as sent.
    journal().requestSent({QStringLiteral("WifiWindow"), QStringLiteral("WiFi名称值显示标签"),
                           QStringLiteral("*"), QStringLiteral("net"), "20000000", "B2000000",
                           "6E657400"});
    EXPECT_EQ(journal().entries().back().frame, QStringLiteral("20000000 B2000000 6E657400"));
    QFile file(todaysFile(journal()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The raw password word must appear nowhere in the file, while the SSID's word is written as
    // sent.
    EXPECT_FALSE(written.contains("31323334"));
    EXPECT_TRUE(written.contains("6E657400"));
}

TEST_F(ChangeJournalTest, MemoryKeepsTheNewestEntriesOnlyWhileTheFileKeepsAll) {
    // Thousands of lines at once, each synced, would take the real disk a minute.
    test::DiskState disk;
    // The memory disk takes the place of the real one for this test only.
    journal().file().setDisk(std::make_unique<test::MemoryDisk>(disk));
    const std::size_t kept = ChangeJournal::kKeptEntries;
    // Writes kept + 1 entries, numbered 0 to kept, one more than memory holds.
    for (std::size_t i = 0; i <= kept; ++i)
        journal().requestSent({QStringLiteral("MainWindow"),
                               QStringLiteral("probe"),
                               {},
                               QString::number(i),
                               "09A00182",
                               "05000000",
                               "FFFFFFFF"});
    // Memory drops the oldest entry: it keeps `kept` entries, the first of them is number 1, the
    // value sent "1", while the file still has all kept + 1 lines.
    EXPECT_EQ(journal().entries().size(), kept);
    EXPECT_EQ(journal().firstNumber(), 1);
    EXPECT_EQ(journal().entries().front().valueSent, QStringLiteral("1"));
    EXPECT_EQ(journalLines(disk.files[todaysFile(journal())]).size(), kept + 1);
}

// With a settings folder, the journal lives in its "changes" subfolder; with none, in "changes"
// under the per-user data folder.
TEST(ChangeJournalFolder, IsChangesInTheSettingsFolderOrInThePerUserDataFolder) {
    StartOptions options;
    options.settingsDir = QStringLiteral("/tmp/site");
    EXPECT_EQ(changeJournalFolder(options), QStringLiteral("/tmp/site/changes"));
    options.settingsDir.clear();
    EXPECT_EQ(changeJournalFolder(options),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/changes"));
}

// Files are named by UTC date: 23:59:59 UTC on the 14th and 07:00 at UTC+8 on the 15th, which is
// 23:00 UTC on the 14th, share the first file, and 00:00:01 UTC on the 15th starts the second.
TEST(ChangeJournalFile, EachUtcDayHasAFileOfItsOwn) {
    QTemporaryDir root;
    ChangeJournalFile file(root.filePath(QStringLiteral("changes")));
    const QDateTime beforeMidnight(QDate(2026, 12, 14), QTime(23, 59, 59), Qt::UTC);
    // 07:00 at UTC+8 on the 15th is still the 14th in UTC.
    const QDateTime eastOfUtc(QDate(2026, 12, 15), QTime(7, 0), Qt::OffsetFromUTC, 8 * 3600);
    const QDateTime afterMidnight(QDate(2026, 12, 15), QTime(0, 0, 1), Qt::UTC);
    ASSERT_TRUE(file.append(beforeMidnight, {{"n", 1}}));
    ASSERT_TRUE(file.append(eastOfUtc, {{"n", 2}}));
    ASSERT_TRUE(file.append(afterMidnight, {{"n", 3}}));
    const QString first = root.filePath(QStringLiteral("changes/changes-2026-12-14.jsonl"));
    const QString second = root.filePath(QStringLiteral("changes/changes-2026-12-15.jsonl"));
    EXPECT_EQ(file.pathFor(QDate(2026, 12, 14)), first);
    const std::vector<QJsonObject> day1 = fileLines(first);
    const std::vector<QJsonObject> day2 = fileLines(second);
    ASSERT_EQ(day1.size(), 2u);
    EXPECT_EQ(day1[1][QStringLiteral("n")].toInt(), 2);
    ASSERT_EQ(day2.size(), 1u);
    EXPECT_EQ(day2[0][QStringLiteral("n")].toInt(), 3);
}

// Also below a profile whose path has spaces and Chinese letters, as a user named 张伟 has.
TEST(ChangeJournalSettingsDir, TheDayFileIsInTheChangesFolderOfTheSettingsDir) {
    // Runs once with the isolated settings folder as it is and once with a path of spaces and
    // non-ASCII letters appended to it.
    for (const char* below : {"", "/Users/张伟/App Data"}) {
        SCOPED_TRACE(below);
        StartOptions options = test::isolatedStartOptions();
        options.settingsDir += QString::fromUtf8(below);
        // A window of its own, so that its journal folder follows these options and not the
        // fixture's.
        MainWindow own(options);
        auto* label = own.controls().get<QLabel>(kValueLabel);
        own.requests().startWrite(label, QStringLiteral("3.000"), "09A00182", "050BB8FF",
                                  "FFFFFFFF");
        // The expected path is built by hand from the settings folder and the UTC date, not
        // through pathFor, so the test does not depend on the code it checks.
        const QString path = options.settingsDir + QStringLiteral("/changes/changes-") +
                             QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate) +
                             QStringLiteral(".jsonl");
        const std::vector<QJsonObject> lines = fileLines(path);
        ASSERT_EQ(lines.size(), 1u) << path.toStdString();
        EXPECT_EQ(lines[0][QStringLiteral("valueSent")].toString(), QStringLiteral("3.000"));
    }
}

class ChangeJournalWindowTest : public ChangeJournalTest {
protected:
    // Leaves three entries: a main window save that is done, a DC meter entry sent straight to the
    // journal, and a save made after the journal window opened, which the table must pick up; the
    // values hold a comma and quotes for the CSV tests.
    ChangeJournalWindowTest() {
        control<QRadioButton>("简体中文单选框")->click();
        // Two windows wrote before the journal window opened, one after.
        save(QStringLiteral("*"), "1.5,2");
        report(RequestOutcome::Done, "Done");
        journal().requestSent({QStringLiteral("DcMeterWindow"),
                               QStringLiteral("模块ID数值显示标签"), QStringLiteral("3"),
                               QStringLiteral("4"), "09A210CF", "82000002", "04FFFFFF"});
        window.windows().open(WindowId::ChangeJournal);
        // Null until the journal window is open, so it is set only after open().
        controls = window.windows().controls(WindowId::ChangeJournal);
        save(QStringLiteral("Done"), "say \"hi\"");
    }

    QTableWidget* table() { return controls->get<QTableWidget>("journalTable"); }
    QComboBox* filter() { return controls->get<QComboBox>("journalWindowFilterCombo"); }
    // Reads one column's text across every row the table shows, that is, after the filter and any
    // clear.
    QStringList column(int number) {
        QStringList cells;
        for (int row = 0; row < table()->rowCount(); ++row)
            cells.append(table()->item(row, number)->text());
        return cells;
    }

    void exportTo(const QString& path) {
        controls->get<QLineEdit>("journalExportPathEdit")->setText(path);
        controls->get<QPushButton>("journalExportButton")->click();
    }
    // What an export to a fresh file wrote; empty, and a failure, when no file came of it.
    QByteArray exported() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("journal.csv"));
        exportTo(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no file at " << path.toStdString();
            return {};
        }
        return file.readAll();
    }

    const ControlIndex* controls = nullptr;
};

TEST_F(ChangeJournalWindowTest, TheTableShowsEveryEntryAndFollowsItsOutcome) {
    EXPECT_EQ(column(ChangeJournalWindow::Window),
              (QStringList{"主窗口", "直流电能表信息", "主窗口"}));
    EXPECT_EQ(column(ChangeJournalWindow::ValueSent), (QStringList{"1.5,2", "4", "say \"hi\""}));
    // The DC meter entry never got an outcome and the last save is still waiting, so both show
    // "Wait".
    EXPECT_EQ(column(ChangeJournalWindow::Outcome), (QStringList{"Done", "Wait", "Wait"}));
    // These reports fill the third entry, the newest waiting one of the main window row; the DC
    // meter entry belongs to another row and keeps waiting.
    report(RequestOutcome::Done, "Done");
    report(RequestOutcome::ReadBack, "7", false);
    EXPECT_EQ(column(ChangeJournalWindow::Outcome), (QStringList{"Done", "Wait", "Done"}));
    // A differing read-back shows its value with a mark that follows the display language.
    EXPECT_EQ(column(ChangeJournalWindow::ReadBack).last(), QStringLiteral("7 (不一致)"));
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(column(ChangeJournalWindow::ReadBack).last(), QStringLiteral("7 (differs)"));
    EXPECT_EQ(column(ChangeJournalWindow::ValueBefore).first(), QStringLiteral("unknown"));
}

// A read-back without answer says so, in the window and in the CSV export, and is no mismatch.
TEST_F(ChangeJournalWindowTest, AReadBackWithoutAnswerIsShownAndExportedAsNoAnswer) {
    report(RequestOutcome::Done, "Done");
    report(RequestOutcome::ReadBackNoAnswer, "");
    EXPECT_EQ(column(ChangeJournalWindow::ReadBack).last(), QStringLiteral("无应答"));
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(column(ChangeJournalWindow::ReadBack).last(), QStringLiteral("No answer"));

    // Five pieces: the header, three entries and the empty rest after the last CRLF; the third
    // entry ends with outcome, outcome value, "no answer" and an empty match field.
    const QStringList lines = QString::fromUtf8(exported()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(",done,Done,no answer,")))
        << lines[3].toStdString();
}

TEST_F(ChangeJournalWindowTest, TheFilterShowsOneWindowsEntries) {
    // One item for all windows plus one for each of the two windows that wrote.
    ASSERT_EQ(filter()->count(), 3);
    filter()->setCurrentIndex(filter()->findText(QStringLiteral("直流电能表信息")));
    // Filtered to the DC meter window, only its entry shows; its Row cell reads the control name.
    EXPECT_EQ(column(ChangeJournalWindow::Row), QStringList{"模块ID数值显示标签"});
    // A new entry of another window stays out of the filtered view.
    save(QStringLiteral("*"));
    EXPECT_EQ(table()->rowCount(), 1);
    filter()->setCurrentIndex(0);
    EXPECT_EQ(table()->rowCount(), 4);
}

// Rows and windows are named as the engineer sees them, in the language of the moment,
// whichever language the write was made in; the control name stays at hand for scripts.
TEST_F(ChangeJournalWindowTest, RowsAndWindowsAreNamedByTheirCaptionsInTheDisplayLanguage) {
    // For each display language, the window names, row names and filter items the table must show.
    const struct {
        const char* radio;
        QStringList windows;
        QStringList rows;
        QStringList filter;
    } cases[] = {
        {"英文单选框",
         {"Main window", "DC energy meter", "Main window"},
         {"Stop discharge voltage", "模块ID数值显示标签", "Stop discharge voltage"},
         {"All windows", "Main window", "DC energy meter"}},
        {"简体中文单选框",
         {"主窗口", "直流电能表信息", "主窗口"},
         {"放电终止电压", "模块ID数值显示标签", "放电终止电压"},
         {"全部窗口", "主窗口", "直流电能表信息"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        control<QRadioButton>(c.radio)->click();
        EXPECT_EQ(column(ChangeJournalWindow::Window), c.windows);
        EXPECT_EQ(column(ChangeJournalWindow::Row), c.rows);
        QStringList filterItems;
        for (int i = 0; i < filter()->count(); ++i) filterItems.append(filter()->itemText(i));
        EXPECT_EQ(filterItems, c.filter);
        // The row cell's tooltip keeps the control name in both languages, and no column is headed
        // "Control".
        EXPECT_EQ(table()->item(0, ChangeJournalWindow::Row)->toolTip(),
                  QStringLiteral("放电终止电压显示标签"));
        for (int number = 0; number < table()->columnCount(); ++number)
            EXPECT_NE(table()->horizontalHeaderItem(number)->text(), QStringLiteral("Control"));
    }
    // The record keeps the names scripts use.
    EXPECT_EQ(journal().entries().front().window, QStringLiteral("MainWindow"));
    EXPECT_EQ(journal().entries().front().control, QStringLiteral("放电终止电压显示标签"));
}

TEST_F(ChangeJournalWindowTest, ClearingTheViewKeepsTheJournalAndShowsLaterEntries) {
    // The file's line count is taken before the clear, to show the clear writes and removes
    // nothing.
    const std::size_t lines = fileLines(todaysFile(journal())).size();
    controls->get<QPushButton>("journalClearViewButton")->click();
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(journal().entries().size(), 3u);
    EXPECT_EQ(fileLines(todaysFile(journal())).size(), lines);
    // An entry made after the clear shows, while the three cleared ones stay out.
    save(QStringLiteral("*"), "9");
    EXPECT_EQ(column(ChangeJournalWindow::ValueSent), QStringList{"9"});
    // Another filter after a clear still leaves the cleared entries out.
    filter()->setCurrentIndex(filter()->findText(QStringLiteral("直流电能表信息")));
    EXPECT_EQ(table()->rowCount(), 0);
}

TEST_F(ChangeJournalWindowTest, ExportWritesTheShownEntriesAsCsv) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.csv"));
    auto* exportButton = controls->get<QPushButton>("journalExportButton");
    auto* status = controls->get<QLabel>("journalExportStatusLabel");
    // With no path entered, the export writes nothing and asks for a path.
    exportButton->click();
    EXPECT_EQ(status->text(), QStringLiteral("请先输入CSV文件路径"));

    controls->get<QLineEdit>("journalExportPathEdit")->setText(path);
    // Filtered to the main window, only its two entries are exported.
    filter()->setCurrentIndex(filter()->findText(QStringLiteral("主窗口")));
    exportButton->click();
    EXPECT_EQ(status->text(), QStringLiteral("已导出 2 条记录"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);  // header, two entries, and the empty rest after the last break
    EXPECT_EQ(lines[0], QStringLiteral("time,bmc,window,row,control,valueBefore,valueSent,frame,"
                                       "outcome,outcomeValue,readBack,readBackMatches"));
    const QString time = journal().entries().front().time.toString(Qt::ISODateWithMs);
    // A value with a comma is quoted, the empty read-back fields end the line, and the BMC cell is
    // whatever the edit box holds.
    EXPECT_EQ(lines[1], time + QStringLiteral(",%1,MainWindow,放电终止电压,放电终止电压显示标签,"
                                              "unknown,\"1.5,2\",09A00182 050BB8FF FFFFFFFF,"
                                              "done,Done,,")
                                   .arg(text("BMC编号编辑框")));
    // Quotes inside a value are doubled within a quoted field.
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",\"say \"\"hi\"\"\",")));
    EXPECT_TRUE(lines[3].isEmpty());

    // A folder that does not exist cannot be opened, so the status reports the failure.
    controls->get<QLineEdit>("journalExportPathEdit")
        ->setText(folder.filePath(QStringLiteral("missing/journal.csv")));
    exportButton->click();
    EXPECT_EQ(status->text(), QStringLiteral("导出失败：无法写入文件"));
}

TEST_F(ChangeJournalWindowTest, TheExportStartsWithAByteOrderMarkForSpreadsheets) {
    const QByteArray bytes = exported();
    // The UTF-8 byte order mark comes before the header so spreadsheets read the Chinese captions
    // as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFtime,bmc,")) << bytes.left(16).toHex().toStdString();
    EXPECT_TRUE(bytes.contains("放电终止电压"));
}

// A failure shows in the window and in the error notice, whether the file cannot be opened or
// the disk refuses the bytes (which a buffered write only learns when it flushes or closes).
TEST_F(ChangeJournalWindowTest, AnExportThatDoesNotReachTheFileSaysSo) {
    QTemporaryDir folder;
    // The first path cannot be opened; /dev/full opens but refuses the bytes, so that failure only
    // shows when the data is flushed or closed.
    const QString paths[] = {folder.filePath(QStringLiteral("missing/journal.csv")),
                             QStringLiteral("/dev/full")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // The notice is cleared before each path, so each raise is that path's own; its detail
        // starts with the path that failed.
        window.errors().clear();
        exportTo(path);
        EXPECT_EQ(controls->get<QLabel>("journalExportStatusLabel")->text(),
                  QStringLiteral("导出失败：无法写入文件"));
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_TRUE(window.errors().detail().startsWith(path))
            << window.errors().detail().toStdString();
    }
}

}  // namespace
}  // namespace bms
