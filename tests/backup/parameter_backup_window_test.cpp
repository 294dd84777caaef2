// The backup window against the simulated BMC: "Read all parameters" saves every row as its
// label shows it and lists the rows that stay silent; a restore compares the file with the BMC,
// writes only the rows confirmed, as their Save buttons would, and reads them back.

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "backup/backup_file.h"
#include "backup/backup_fixture.h"
#include "backup/backup_rows.h"
#include "core/codecs.h"

namespace bms::test {
namespace {

using Answer = SimulatedBmcLink::Answer;
using Column = ParameterBackupWindow;

// Drives the backup window through its named controls as a user would; every file goes into a
// temporary directory that is removed with the fixture.
class ParameterBackupTest : public BackupWindowTest {
protected:
    QString path(const char* name) { return scratch.filePath(QString::fromLatin1(name)); }

    // On a missing or refused file it records a failure and returns an empty backup, so the test
    // goes on and fails in its comparisons instead of stopping.
    BackupFile readBackup(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        QString error;
        const std::optional<BackupFile> backup = parseBackup(in.readAll(), &error);
        EXPECT_TRUE(backup) << error.toStdString();
        return backup.value_or(BackupFile{});
    }
    void writeBackup(const QString& file, const BackupFile& backup) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope, so the whole text is on disk before a load
        // reads it.
        out.write(backupJson(backup));
    }
    // Backs the simulated BMC up to `file` through the window.
    BackupFile backUp(const QString& file) {
        // The sequence runs from the event loop, so the file exists only once waitForSequence has
        // returned.
        type("backupPathEdit", file);
        click("backupReadAllButton");
        EXPECT_TRUE(waitForSequence());
        return readBackup(file);
    }
    // Loads `file` and waits for the comparison with the BMC.
    void load(const QString& file) {
        type("restorePathEdit", file);
        click("restoreLoadButton");
        ASSERT_TRUE(waitForSequence());
    }
    void confirm(const char* valueLabel, bool on = true) {
        table()
            .item(tableRow(valueLabel), Column::Parameter)
            ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The window gives no checkbox to a row it will not write, so this flag tells whether a user
    // can confirm the row at all.
    bool confirmable(const char* valueLabel) {
        return table().item(tableRow(valueLabel), Column::Parameter)->flags() &
               Qt::ItemIsUserCheckable;
    }
    QString row(const char* valueLabel, ParameterBackupWindow::Column column) {
        return cell(tableRow(valueLabel), column);
    }
    // The write requests sent since the last call.
    QStringList takeWrites() {
        QStringList writes;
        for (const QString& request : std::exchange(bmcLink.requests, {}))
            for (const ParameterRow* r : backupRows())
                if (r->block->writeRequest &&
                    request.startsWith(QLatin1StringView(r->block->writeRequest))) {
                    writes.append(request);
                    // Several rows share one block, so without the break a request would be
                    // appended once for each of them.
                    break;
                }
        return writes;
    }

    QTemporaryDir scratch;
};

TEST_F(ParameterBackupTest, ReadAllSavesEveryRowAsShownAndListsTheSilentOnes) {
    // The charging module's version and one temperature threshold do not answer.
    bmcLink.answer("09A0FA38", "", Answer::Silent);
    // This rule applies only to selector 03, so only one row of the 09A00190 block is silent;
    // unlike the rule above it, the other rows of that block still answer.
    bmcLink.answer("09A00190", "03", Answer::Silent);
    const BackupFile backup = backUp(path("backup.json"));

    EXPECT_EQ(backup.bmcNumber, QStringLiteral("1"));
    EXPECT_EQ(backup.firmware, text("BMC主机版本显示"));
    EXPECT_NE(backup.firmware, QStringLiteral("Wait"));
    EXPECT_LE(qAbs(backup.time.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(backup.unanswered, (QStringList{QStringLiteral("降电流充电高温值显示标签"),
                                              QStringLiteral("CCM模块版本显示标签")}));
    // Walks backupRows in order and skips the silent rows, so the saved rows must follow that same
    // order with no gap; the size check after the loop rules out extra rows.
    std::size_t expected = 0;
    for (const ParameterRow* r : backupRows()) {
        const QString label = QString::fromUtf8(r->valueLabel);
        if (backup.unanswered.contains(label)) continue;
        ASSERT_LT(expected, backup.rows.size());
        // Every other row, in the order of the pages, with what its label shows.
        EXPECT_EQ(backup.rows[expected].control, label);
        EXPECT_EQ(backup.rows[expected].value, text(r->valueLabel)) << r->valueLabel;
        EXPECT_NE(backup.rows[expected].value, QStringLiteral("Wait")) << r->valueLabel;
        ++expected;
    }
    EXPECT_EQ(backup.rows.size(), expected);
    // The simulator's stored value for the first row; the same value appears as the hex field 0ED8
    // in the test of another BMC's backup, since 0x0ED8 is 3800.
    EXPECT_EQ(backup.rows[0].value, QStringLiteral("3800"));

    // The maximum counts every backup row, silent ones included, and the bar is full once the
    // sequence ends.
    const auto* progress = backupControl<QProgressBar>("sequenceProgressBar");
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_EQ(progress->maximum(), int(backupRows().size()));
    EXPECT_TRUE(backupControl<QPlainTextEdit>("backupUnansweredList")
                    ->toPlainText()
                    .contains(text("CCM模块版本标记标签")));
    EXPECT_TRUE(backupControl<QPushButton>("backupReadAllButton")->isEnabled());
    EXPECT_FALSE(backupControl<QPushButton>("sequenceCancelButton")->isEnabled());
}

TEST_F(ParameterBackupTest, CancellingOrClosingStopsTheSequenceAndSavesNothing) {
    const QString file = path("cancelled.json");
    // Every request to this block waits out the fixture's 150 ms time-out, which leaves time to
    // cancel while the sequence is still running.
    bmcLink.answer("09A00180", "", Answer::Silent);  // slow enough to cancel in
    type("backupPathEdit", file);
    click("backupReadAllButton");
    EXPECT_TRUE(backupControl<QPushButton>("sequenceCancelButton")->isEnabled());
    EXPECT_FALSE(backupControl<QPushButton>("backupReadAllButton")->isEnabled());
    // Waits for four requests, so the cancel lands in the middle of the sequence and not before it
    // starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bmcLink.requests.size() >= 4; }));
    click("sequenceCancelButton");
    const qsizetype sent = bmcLink.requests.size();
    // 400 ms is longer than the 150 ms time-out, so any step still pending would have sent its
    // request by then.
    QTest::qWait(400);
    EXPECT_EQ(bmcLink.requests.size(), sent);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(backupControl<QPushButton>("backupReadAllButton")->isEnabled());

    // Closed in the middle: no request follows and nothing is saved.
    click("backupReadAllButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bmcLink.requests.size() >= sent + 4; }));
    window.windows().find(WindowId::ParameterBackup)->close();
    // Closing the window only schedules its deletion; delivering the deferred deletes destroys it
    // now, before the registry is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.windows().exists(WindowId::ParameterBackup));
    const qsizetype afterClose = bmcLink.requests.size();
    QTest::qWait(400);
    EXPECT_EQ(bmcLink.requests.size(), afterClose);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ParameterBackupTest, RestoreShowsTheDiffAndWritesOnlyTheConfirmedRows) {
    BackupFile backup = backUp(path("backup.json"));
    const auto setValue = [&backup](const char* label, const char* value) {
        for (BackupEntry& entry : backup.rows)
            if (entry.control == QString::fromUtf8(label)) entry.value = QString::fromUtf8(value);
    };
    setValue("充电终止电压显示标签", "3550");          // written and acknowledged
    setValue("充电低温保护显示标签", "-5");            // differs, but not confirmed
    setValue("是否打开蜂鸣器显示标签", "NO");          // a combo box, written
    setValue("最大充电电流显示标签", "80.500");        // refused by the BMC
    setValue("参数标定界面安装BIC数量显示标签", "0");  // refused by the input check
    setValue("热敏电阻类型显示标签", "4");             // the BMC stays silent
    setValue("充电机最高输出电压显示标签", "700.0");   // read only
    // A label that is not a backup row: it gets no table row, as the row count below shows, and
    // the load status names it.
    backup.rows.push_back({QStringLiteral("noSuchLabel"), QStringLiteral("1")});
    writeBackup(path("changed.json"), backup);
    // The BMC refuses the write to 09A00132 with selector 03, and 09A00106 never answers; every
    // other request is answered by the simulator.
    bmcLink.answer("09A00132", "03", Answer::Refused);
    bmcLink.answer("09A00106", "", Answer::Silent);
    // A copy of every stored field, taken before the restore, so the end of the test can check
    // that only the acknowledged writes changed something.
    const sim::ParameterStore::Settings before = store().settings();

    load(path("changed.json"));
    // The load only reads, so it sends no write request.
    EXPECT_TRUE(takeWrites().isEmpty());  // loading only reads
    EXPECT_EQ(table().rowCount(), int(backup.rows.size()) - 1);
    EXPECT_TRUE(backupText("restoreStatusLabel").contains(QStringLiteral("noSuchLabel")));
    const struct {
        const char* label;
        const char* file;
        const char* bmc;
        bool differs;
    } compared[] = {
        {"充电终止电压显示标签", "3550", "3600", true},
        {"充电低温保护显示标签", "-5", "0", true},
        {"是否打开蜂鸣器显示标签", "NO", "YES", true},
        {"恢复充电电压显示标签", "3400", "3400", false},
        {"充电机最高输出电压显示标签", "700.0", "750.0", true},
    };
    for (const auto& c : compared) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(row(c.label, Column::FileValue), QString::fromUtf8(c.file));
        EXPECT_EQ(row(c.label, Column::BmcValue), QString::fromUtf8(c.bmc));
        EXPECT_EQ(row(c.label, Column::Differs),
                  c.differs ? QStringLiteral("不同") : QStringLiteral("相同"));
    }
    // Neither row can be confirmed, so the select button below skips them although the first one
    // differs.
    EXPECT_FALSE(confirmable("充电机最高输出电压显示标签"));
    EXPECT_FALSE(confirmable("调节充电电流显示标签"));

    // Every differing row that can be written, then one taken back.
    click("restoreSelectDifferingButton");
    for (const char* label :
         {"充电终止电压显示标签", "是否打开蜂鸣器显示标签", "最大充电电流显示标签",
          "参数标定界面安装BIC数量显示标签", "热敏电阻类型显示标签", "充电低温保护显示标签"})
        EXPECT_EQ(table().item(tableRow(label), Column::Parameter)->checkState(), Qt::Checked)
            << label;
    EXPECT_EQ(table().item(tableRow("恢复充电电压显示标签"), Column::Parameter)->checkState(),
              Qt::Unchecked);
    confirm("充电低温保护显示标签", false);
    click("restoreWriteButton");
    ASSERT_TRUE(waitForSequence());

    // The writes a user's saves send, in the order of the pages; the refused input sends none.
    EXPECT_EQ(takeWrites(),
              (QStringList{QStringLiteral("09A00182,000DDEFF,FFFFFFFF"),
                           QStringLiteral("09A00106,04FFFFFF,FFFFFFFF"),
                           QStringLiteral("09A00132,03FFFFFF,") + floatToHex8("80.500"),
                           QStringLiteral("09A00162,0500FFFF,FFFFFFFF")}));
    // Every written row is read back: the refused row and the silent row read back the BMC's own
    // values, so they do not match, and the unconfirmed row stays blank in all three columns.
    const struct {
        const char* label;
        const char* written;
        const char* readBack;
        const char* result;
    } restored[] = {
        {"充电终止电压显示标签", "Done", "3550", "一致"},
        {"是否打开蜂鸣器显示标签", "Done", "NO", "一致"},
        {"最大充电电流显示标签", "被BMC拒绝", "75.000", "不一致"},
        {"参数标定界面安装BIC数量显示标签", "输入检查未通过，未发送", "3", "不一致"},
        {"热敏电阻类型显示标签", "无应答", "1", "不一致"},
        {"充电低温保护显示标签", "", "", ""},
    };
    for (const auto& r : restored) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(row(r.label, Column::Written), QString::fromUtf8(r.written));
        EXPECT_EQ(row(r.label, Column::ReadBack), QString::fromUtf8(r.readBack));
        EXPECT_EQ(row(r.label, Column::Matches), QString::fromUtf8(r.result));
    }
    EXPECT_EQ(row("充电机最高输出电压显示标签", Column::Written), QStringLiteral("只读"));
    // The BMC keeps what was acknowledged, and nothing else changed.
    sim::ParameterStore::Settings expected = before;
    expected[{0x09A00180, 0}] = QStringLiteral("0DDE");
    expected[{0x09A00160, 5}] = QStringLiteral("00");
    EXPECT_EQ(store().settings(), expected);
    // A loose check that passes on any "2" in the status text; two rows were acknowledged above.
    EXPECT_TRUE(backupText("restoreStatusLabel").contains(QStringLiteral("2")));
}

// A row the BMC does not answer while comparing is not known to differ: it says "No answer",
// and "select differing rows" leaves it, whether or not its file value is the BMC's.
TEST_F(ParameterBackupTest, ARowWithoutAnswerIsNoAnswerAndNotSelectedAsDiffering) {
    BackupFile backup = backUp(path("backup.json"));
    for (BackupEntry& entry : backup.rows)
        if (entry.control == QStringLiteral("充电终止电压显示标签"))
            entry.value = QStringLiteral("3550");
    writeBackup(path("changed.json"), backup);
    // A single-parameter row and a row of a selector block stay silent; the other rows of the
    // same block answer.
    bmcLink.answer("09A00104", "", Answer::Silent);
    bmcLink.answer("09A00180", "03", Answer::Silent);
    load(path("changed.json"));

    const struct {
        const char* label;
        const char* compared;
        Qt::CheckState selected;
    } rows[] = {
        {"热敏电阻类型显示标签", "无应答", Qt::Unchecked},
        {"降电流放电电压显示标签", "无应答", Qt::Unchecked},  // selector 03
        {"放电终止电压显示标签", "相同", Qt::Unchecked},
        {"充电终止电压显示标签", "不同", Qt::Checked},
        {"恢复充电电压显示标签", "相同", Qt::Unchecked},
    };
    click("restoreSelectDifferingButton");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(row(r.label, Column::Differs), QString::fromUtf8(r.compared));
        EXPECT_EQ(table().item(tableRow(r.label), Column::Parameter)->checkState(), r.selected);
    }
    // The status counts the one row edited in the file as differing and the two silent rows as
    // unanswered.
    EXPECT_TRUE(backupText("restoreStatusLabel")
                    .contains(QStringLiteral("1 个参数与BMC中的值不同，2 个未应答")));
}

TEST_F(ParameterBackupTest, ABackupOfAnotherBmcIsWrittenOnlyOnceConfirmed) {
    BackupFile backup = backUp(path("backup.json"));
    // The fixture typed "1" as the BMC number, so this file names another BMC; the first row is
    // changed so that there is something to write.
    backup.bmcNumber = QStringLiteral("987654321");
    backup.rows[0].value = QStringLiteral("3700");
    writeBackup(path("other.json"), backup);
    load(path("other.json"));
    // Drops the read requests sent while loading, so that the checks below see only writes.
    takeWrites();
    confirm(backup.rows[0].control.toUtf8().constData());

    auto* panel = backupControl<QFrame>("restoreOtherBmcPanel");
    // Pressing write only shows the confirmation panel; after 50 ms of event loop no write has
    // been sent.
    click("restoreWriteButton");
    EXPECT_TRUE(panel->isVisibleTo(backupWindow()));
    EXPECT_TRUE(backupText("restoreOtherBmcLabel").contains(QStringLiteral("987654321")));
    QTest::qWait(50);
    EXPECT_TRUE(takeWrites().isEmpty());
    click("restoreOtherBmcCancelButton");
    EXPECT_FALSE(panel->isVisibleTo(backupWindow()));
    QTest::qWait(50);
    EXPECT_TRUE(takeWrites().isEmpty());
    // Cancelling leaves the first row at its stored value, 0x0ED8, that is 3800.
    EXPECT_EQ(store().field(0x09A00174), QStringLiteral("0ED8"));

    click("restoreWriteButton");
    // Once confirmed, exactly one write goes out, and 3700 is stored as 0x0E74.
    click("restoreOtherBmcConfirmButton");
    ASSERT_TRUE(waitForSequence());
    EXPECT_EQ(takeWrites(), QStringList{QStringLiteral("09A00176,0E74FFFF,FFFFFFFF")});
    EXPECT_EQ(store().field(0x09A00174), QStringLiteral("0E74"));
}

// A missing file and a file of another format each leave a status message and no table rows.
TEST_F(ParameterBackupTest, NothingStartsWithoutAConnectionOrAReadableFile) {
    type("restorePathEdit", path("missing.json"));
    click("restoreLoadButton");
    EXPECT_FALSE(backupText("restoreStatusLabel").isEmpty());
    EXPECT_EQ(table().rowCount(), 0);

    QFile bad(path("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"something else\"}");
    bad.close();
    type("restorePathEdit", path("bad.json"));
    click("restoreLoadButton");
    EXPECT_TRUE(
        backupText("restoreStatusLabel").contains(QStringLiteral("not a parameter backup")));

    // Without a connection the button starts nothing: no request is sent and no file is created.
    markConnected(false);
    type("backupPathEdit", path("offline.json"));
    click("backupReadAllButton");
    EXPECT_FALSE(backupWindow()->sequence().isRunning());
    EXPECT_TRUE(bmcLink.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(path("offline.json")));
}

// Both the window's own texts and the table header follow the radio buttons on the main window, in
// both directions, and the main window's button text goes back to Chinese as well.
TEST_F(ParameterBackupTest, FollowsTheDisplayLanguage) {
    const QString header = QStringLiteral("BMC中的值");
    EXPECT_EQ(table().horizontalHeaderItem(Column::BmcValue)->text(), header);
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(backupWindow()->windowTitle(), QStringLiteral("Parameter backup and restore"));
    EXPECT_EQ(backupText("backupReadAllButton"), QStringLiteral("Read all parameters"));
    EXPECT_EQ(table().horizontalHeaderItem(Column::BmcValue)->text(), QStringLiteral("In the BMC"));
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(table().horizontalHeaderItem(Column::BmcValue)->text(), header);
    EXPECT_EQ(text("parameterBackupButton"), QStringLiteral("参数备份与恢复"));
}

}  // namespace
}  // namespace bms::test
