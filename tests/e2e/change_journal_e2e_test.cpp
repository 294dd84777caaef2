// The change journal over TCP against a simulated BMC that refuses a save or stays silent: the
// journal window's lines, the day file's outcome lines, and a CSV export driven by a script.

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/change_journal.h"
#include "core/change_journal_window.h"
#include "e2e/module_e2e.h"

namespace bms::test {
namespace {

// Unwraps with value(), so every rule literal in these tests must parse.
sim::RequestRule rule(const char* text) {
    return sim::RequestRule::parse(QString::fromLatin1(text)).value();
}

class ChangeJournalEndToEndTest : public ModuleEndToEndTest {
protected:
    // The journal window's row `row`, cell by cell.
    QStringList journalRow(int row) {
        // A cell with no item comes back as an empty string, so the list can still be indexed by
        // the window's column constants.
        auto* table = part<QTableWidget>(WindowId::ChangeJournal, "journalTable");
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }
    // The control name the row cell of table row `row` holds for scripts.
    QString rowToolTip(int row) {
        auto* table = part<QTableWidget>(WindowId::ChangeJournal, "journalTable");
        // The Row column shows the readable name, while its tooltip holds the control name that
        // scripts use.
        return table->item(row, ChangeJournalWindow::Row)->toolTip();
    }
    int journalRows() {
        return part<QTableWidget>(WindowId::ChangeJournal, "journalTable")->rowCount();
    }
    // The outcome lines of today's file.
    QStringList fileOutcomes() {
        // The date is taken in UTC, so the file looked up is the one named for the current UTC
        // day; a missing file gives an empty list.
        QFile file(window.journal().file().pathFor(QDateTime::currentDateTimeUtc().date()));
        QStringList outcomes;
        if (!file.open(QIODevice::ReadOnly)) return outcomes;
        // Each line is parsed on its own; the blank part after the last newline, and any line that
        // is not a JSON object, give an empty object and are skipped.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry[QStringLiteral("type")].toString() == QStringLiteral("outcome"))
                outcomes.append(entry[QStringLiteral("outcome")].toString());
        }
        return outcomes;
    }
};

TEST_F(ChangeJournalEndToEndTest, ARefusedSaveIsARefusedLine) {
    sim::SimOptions options;
    // Refuses the save this test sends; the journal frame checked below starts with the same
    // 09A00182 and 05.
    options.requestFaults.refused.append(rule("09A00182/05"));
    connectToSimulator(options);
    ASSERT_EQ(runToolScript(QStringLiteral("open ChangeJournalWindow\n"
                                           "type MainWindow 放电终止电压设定编辑框 3000\n"
                                           "click MainWindow 保存放电终止电压按钮\n")),
              QString());
    // The display label turning to "Error" shows the refusal has been handled before the journal
    // rows are counted.
    EXPECT_TRUE(waitFor([&] { return text("放电终止电压显示标签") == QStringLiteral("Error"); }));
    ASSERT_EQ(journalRows(), 1);
    const QStringList row = journalRow(0);
    EXPECT_EQ(row[ChangeJournalWindow::Window], QStringLiteral("主窗口"));
    EXPECT_EQ(row[ChangeJournalWindow::Row], QStringLiteral("放电终止电压"));
    EXPECT_EQ(rowToolTip(0), QStringLiteral("放电终止电压显示标签"));
    EXPECT_EQ(row[ChangeJournalWindow::ValueBefore], QStringLiteral("未知"));
    EXPECT_EQ(row[ChangeJournalWindow::ValueSent], QStringLiteral("3000"));
    // The sent 3000 appears in the frame as 0BB8, since 0x0BB8 is 3000.
    EXPECT_TRUE(row[ChangeJournalWindow::Frame].startsWith(QStringLiteral("09A00182 050BB8FF")));
    EXPECT_EQ(row[ChangeJournalWindow::Outcome], QStringLiteral("已拒绝"));
    EXPECT_EQ(fileOutcomes(), QStringList{"refused"});

    // A snapshot carries the journal's lines as the window shows them.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("snapshot.json"));
    // The snapshot is taken by a script, the same path a user's script would use.
    ASSERT_EQ(runToolScript(QStringLiteral("snapshot %1\n").arg(path)), QString());
    const QJsonArray rows =
        snapshotControls(
            path, "ChangeJournalWindow")[QStringLiteral("journalTable")][QStringLiteral("rows")]
            .toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toArray()[ChangeJournalWindow::Outcome].toString(), QStringLiteral("已拒绝"));
}

TEST_F(ChangeJournalEndToEndTest, ASilentRegisterIsANoAnswerLineAfterTheDeadline) {
    sim::SimOptions options;
    // The simulator never answers this register, so the save can only end by its deadline.
    options.requestFaults.silenced.append(rule("09A210CF"));
    connectToSimulator(options);
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("journal.csv"));
    ASSERT_EQ(runToolScript(QStringLiteral("open DcMeterWindow\n"
                                           "open ChangeJournalWindow\n"
                                           "type DcMeterWindow 报告数据周期设置编辑框 5\n"
                                           "click DcMeterWindow 保存报告数据周期按钮\n")),
              QString());
    EXPECT_TRUE(waitFor([&] {
        return shown(WindowId::DcMeter, "报告数据周期数值显示标签") == QStringLiteral("无应答");
    }));
    ASSERT_EQ(journalRows(), 1);
    const QStringList row = journalRow(0);
    EXPECT_EQ(row[ChangeJournalWindow::Window], QStringLiteral("直流电能表信息"));
    EXPECT_EQ(row[ChangeJournalWindow::Row], QStringLiteral("报告数据周期（秒）"));
    EXPECT_EQ(rowToolTip(0), QStringLiteral("报告数据周期数值显示标签"));
    EXPECT_EQ(row[ChangeJournalWindow::ValueSent], QStringLiteral("5"));
    EXPECT_TRUE(row[ChangeJournalWindow::Frame].startsWith(QStringLiteral("09A210CF ")));
    EXPECT_EQ(row[ChangeJournalWindow::Outcome], QStringLiteral("无应答"));
    EXPECT_EQ(fileOutcomes(), QStringList{"no answer"});

    // A script exports what the window shows.
    ASSERT_EQ(runToolScript(QStringLiteral("type ChangeJournalWindow journalExportPathEdit %1\n"
                                           "click ChangeJournalWindow journalExportButton\n")
                                .arg(csv)),
              QString());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split on "\r\n", the header, the one journal line and the empty part after the final
    // terminator give three parts.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",DcMeterWindow,")));
    // The export writes the outcome both as the file's plain word and as the window's text, in
    // neighbouring columns.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",no answer,无应答,")));
}

}  // namespace
}  // namespace bms::test
