// The settings of each installed BIC in a backup and a restore: read and written through the
// BIC page's own buttons, a silent BIC listed rather than guessed, and a file's BIC that is not
// installed now shown but never written.

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include "backup/backup_file.h"
#include "backup/backup_fixture.h"

namespace bms::test {
namespace {

using Answer = SimulatedBmcLink::Answer;
using Column = ParameterBackupWindow;

QString bicEntry(int address, const char* reg) {
    return QStringLiteral("bic%1.%2").arg(address).arg(QString::fromLatin1(reg));
}

class BicBackupTest : public BackupWindowTest {
protected:
    QString path(const char* name) { return scratch.filePath(QString::fromLatin1(name)); }

    // The BIC page learns the installed count as the connection's poll would.
    void readInstalledCount() {
        control<QPushButton>("读安装BIC数量按钮")->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return text("参数标定界面安装BIC数量显示标签") == QStringLiteral("3"); }));
    }
    BackupFile backUp(const QString& file) {
        type("backupPathEdit", file);
        click("backupReadAllButton");
        EXPECT_TRUE(waitForSequence());
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString error;
        const std::optional<BackupFile> backup = parseBackup(in.readAll(), &error);
        EXPECT_TRUE(backup) << error.toStdString();
        return backup.value_or(BackupFile{});
    }
    void load(const BackupFile& backup) {
        QFile out(path("restore.json"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(backupJson(backup));
        out.close();
        type("restorePathEdit", out.fileName());
        click("restoreLoadButton");
        ASSERT_TRUE(waitForSequence());
    }
    int bicRow(int address, const char* reg) {
        const QString key = bicEntry(address, reg);
        for (int row = 0; row < table().rowCount(); ++row)
            if (table().item(row, Column::Parameter)->toolTip() == key) return row;
        ADD_FAILURE() << key.toStdString() << " is not in the table";
        return 0;
    }
    // The requests sent to BICs since the last call.
    QStringList takeBicRequests() {
        QStringList sent;
        for (const QString& request : std::exchange(bmcLink.requests, {}))
            if (request.startsWith(QLatin1StringView("09A024"))) sent.append(request);
        return sent;
    }

    QTemporaryDir scratch;
};

TEST_F(BicBackupTest, BacksUpEveryInstalledBicAndListsASilentOne) {
    readInstalledCount();
    store().bic(3).voltageMask = 0x4002;
    store().bic(3).temperatureMask = 0x05;
    bmcLink.answer("09A02402", "", Answer::Silent);
    // What the engineer chose on the BIC page stays chosen.
    control<QCheckBox>("指定BIC地址选择框")->setChecked(false);
    control<QLineEdit>("指定BIC地址编辑框")->setText(QStringLiteral("7"));

    const BackupFile backup = backUp(path("backup.json"));
    const auto registers = [](const char* voltage, const char* temperature) {
        return std::vector<BackupEntry>{
            {QStringLiteral("cells"), QStringLiteral("14")},
            {QStringLiteral("sensors"), QStringLiteral("7")},
            {QStringLiteral("voltageMask"), QString::fromLatin1(voltage)},
            {QStringLiteral("temperatureMask"), QString::fromLatin1(temperature)},
        };
    };
    EXPECT_EQ(backup.bics,
              (std::vector<BicBackup>{{1, registers("0000", "00")}, {3, registers("4002", "05")}}));
    for (const char* reg : {"cells", "sensors", "voltageMask", "temperatureMask"})
        EXPECT_TRUE(backup.unanswered.contains(bicEntry(2, reg))) << reg;
    EXPECT_TRUE(backupControl<QPlainTextEdit>("backupUnansweredList")
                    ->toPlainText()
                    .contains(QStringLiteral("BIC 2：") + text("安装单体数量标记标签")));
    EXPECT_FALSE(control<QCheckBox>("指定BIC地址选择框")->isChecked());
    EXPECT_EQ(text("指定BIC地址编辑框"), QStringLiteral("7"));
}

TEST_F(BicBackupTest, WithoutAKnownInstalledCountNoBicIsAskedAndTheStatusSaysSo) {
    const BackupFile backup = backUp(path("backup.json"));
    EXPECT_TRUE(backup.bics.empty());
    EXPECT_TRUE(takeBicRequests().isEmpty());
    EXPECT_TRUE(backupText("backupStatusLabel").contains(QStringLiteral("安装BIC数量未知")));
}

// The file holds four BICs where three are installed now; BIC 2 stays silent.
TEST_F(BicBackupTest, RestoreWritesInstalledBicsAsTheirSaveButtonsAndListsTheSilentOnes) {
    readInstalledCount();
    BackupFile backup = backUp(path("backup.json"));
    ASSERT_EQ(backup.bics.size(), 3u);
    backup.bics.push_back({4, backup.bics[0].registers});
    backup.bics[0].registers[0].value = QStringLiteral("12");    // cells of BIC 1
    backup.bics[0].registers[2].value = QStringLiteral("4001");  // voltage mask of BIC 1
    backup.bics[1].registers[1].value = QStringLiteral("6");     // sensors of BIC 2, silent
    backup.bics[2].registers[0].value = QStringLiteral("0");     // fails the page's check
    backup.bics[2].registers[3].value = QStringLiteral("80");    // a channel outside the mask
    bmcLink.answer("09A02402", "", Answer::Silent);
    const sim::BicRegisters before[] = {store().bic(1), store().bic(2), store().bic(3)};
    takeBicRequests();

    load(backup);
    // The BIC that is not installed is neither asked nor offered.
    EXPECT_FALSE(takeBicRequests().join(u' ').contains(QStringLiteral("09A02404")));
    EXPECT_EQ(table().item(bicRow(4, "cells"), Column::Written)->text(), QStringLiteral("未安装"));
    EXPECT_FALSE(table().item(bicRow(4, "cells"), Column::Parameter)->flags() &
                 Qt::ItemIsUserCheckable);
    EXPECT_TRUE(backupText("restoreStatusLabel").contains(QStringLiteral("未安装")));
    EXPECT_EQ(cell(bicRow(1, "cells"), Column::BmcValue), QStringLiteral("14"));
    EXPECT_EQ(cell(bicRow(1, "cells"), Column::Differs), QStringLiteral("不同"));
    EXPECT_EQ(cell(bicRow(1, "sensors"), Column::Differs), QStringLiteral("相同"));
    EXPECT_EQ(cell(bicRow(2, "sensors"), Column::BmcValue), QStringLiteral("无应答"));
    EXPECT_EQ(cell(bicRow(2, "sensors"), Column::Differs), QStringLiteral("无应答"));

    click("restoreSelectDifferingButton");
    // The silent row is not known to differ: only the engineer ticks it.
    QTableWidgetItem* silent = table().item(bicRow(2, "sensors"), Column::Parameter);
    EXPECT_EQ(silent->checkState(), Qt::Unchecked);
    silent->setCheckState(Qt::Checked);
    click("restoreWriteButton");
    ASSERT_TRUE(waitForSequence());
    const struct {
        int address;
        const char* reg;
        const char* written;
        const char* readBack;
        const char* result;
    } restored[] = {
        {1, "cells", "Done", "12", "一致"},
        {1, "voltageMask", "Done", "4001", "一致"},
        {2, "sensors", "无应答", "无应答", "不一致"},
        {3, "cells", "输入检查未通过，未发送", "14", "不一致"},
        {3, "temperatureMask", "输入检查未通过，未发送", "00", "不一致"},
    };
    for (const auto& r : restored) {
        SCOPED_TRACE(bicEntry(r.address, r.reg).toStdString());
        const int line = bicRow(r.address, r.reg);
        EXPECT_EQ(cell(line, Column::Written), QString::fromUtf8(r.written));
        EXPECT_EQ(cell(line, Column::ReadBack), QString::fromUtf8(r.readBack));
        EXPECT_EQ(cell(line, Column::Matches), QString::fromUtf8(r.result));
    }
    // The saves went out as the page sends them, to each BIC's own address.
    const QStringList sent = takeBicRequests();
    EXPECT_TRUE(sent.contains(QStringLiteral("09A02401,010101FF,0CFFFFFF")));
    EXPECT_TRUE(sent.contains(QStringLiteral("09A02401,010200FF,4001FFFF")));
    EXPECT_FALSE(sent.join(u' ').contains(QStringLiteral("09A02403,0101")));
    sim::BicRegisters expected = before[0];
    expected.cells = 12;
    expected.voltageMask = 0x4001;
    EXPECT_EQ(store().bic(1), expected);
    EXPECT_EQ(store().bic(2), before[1]);
    EXPECT_EQ(store().bic(3), before[2]);
}

}  // namespace
}  // namespace bms::test
