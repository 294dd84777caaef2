// Backup and restore against the simulated BMC over TCP: a script backs the BMC up, the BMC's
// settings and those of its BICs are changed behind the tool's back, and a restore of the
// differing rows puts back exactly what the backup held.

#include <QFile>
#include <QTableWidget>

#include "backup/backup_file.h"
#include "backup/backup_rows.h"
#include "backup/parameter_backup_window.h"
#include "controls/window_registry.h"
#include "e2e/e2e_fixture.h"

namespace bms::test {
namespace {

class BackupEndToEndTest : public EndToEndTest {
protected:
    bool sequenceEnded() {
        auto* backup =
            qobject_cast<ParameterBackupWindow*>(window.windows().find(WindowId::ParameterBackup));
        return backup && !backup->sequence().isRunning();
    }
    // Runs `script` against the backup window, then waits for its sequence to end.
    void runAndWait(const QString& script) {
        ASSERT_EQ(runToolScript(script), QString());
        ASSERT_TRUE(waitFor([this] { return sequenceEnded(); }, 30000));
    }
    // Connects to a simulator started with `options` and backs the BMC up into backup.json.
    QString connectAndBackUp(const sim::SimOptions& options) {
        startSimulator(options);
        useNetwork(1, simulator->serverPort());
        pressConnect();
        if (!waitFor([&] { return window.flags().bicCountKnown; })) {
            ADD_FAILURE() << "the BIC count never arrived";
            return {};
        }
        const QString file = scratch.filePath(QStringLiteral("backup.json"));
        runAndWait(QStringLiteral("open ParameterBackupWindow\n"
                                  "type ParameterBackupWindow backupPathEdit %1\n"
                                  "click ParameterBackupWindow backupReadAllButton\n")
                       .arg(file));
        return file;
    }
};

TEST_F(BackupEndToEndTest, RestoringABackupPutsBackWhatTheBmcHeld) {
    sim::SimOptions options;
    options.pack = sim::PackConfig{3, 14, 7, 5, 150.0, 0.5, 20512, 0x0102, 0x04};
    const QString file = connectAndBackUp(options);
    ASSERT_FALSE(HasFailure());
    sim::ParameterStore& store = simulator->responder().parameters();
    const sim::ParameterStore::Settings backedUp = store.settings();
    std::vector<sim::BicRegisters> bicsBackedUp;
    for (int number = 1; number <= store.bicCount(); ++number)
        bicsBackedUp.push_back(store.bic(number));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QString error;
    const std::optional<BackupFile> backup = parseBackup(saved.readAll(), &error);
    ASSERT_TRUE(backup) << error.toStdString();
    EXPECT_EQ(backup->bmcNumber, QString::number(sim::kDefaultBmcNumber));
    EXPECT_EQ(backup->firmware, QStringLiteral("20512"));
    EXPECT_TRUE(backup->unanswered.isEmpty()) << backup->unanswered.join(u' ').toStdString();
    EXPECT_EQ(backup->rows.size(), backupRows().size());
    // Every BIC of the chain with its counts and masks as the BIC page shows them.
    ASSERT_EQ(backup->bics.size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        const BicBackup& bic = backup->bics[std::size_t(number - 1)];
        EXPECT_EQ(bic.address, number);
        EXPECT_EQ(bic.registers, (std::vector<BackupEntry>{
                                     {QStringLiteral("cells"), QStringLiteral("14")},
                                     {QStringLiteral("sensors"), QStringLiteral("7")},
                                     {QStringLiteral("voltageMask"), QStringLiteral("0102")},
                                     {QStringLiteral("temperatureMask"), QStringLiteral("04")},
                                 }));
    }

    // Settings of every kind changed behind the tool's back: a cell voltage, a negative
    // temperature, a pack rating, the battery type, a switch, a charging module choice.
    const struct {
        std::uint32_t block;
        int selector;
        const char* field;
    } changes[] = {
        {0x09A00180, 0, "0E74"}, {0x09A00190, 1, "EC"}, {0x09A00130, 3, "42C80000"},
        {0x09A0012C, 0, "03"},   {0x09A00160, 5, "00"}, {0x09A0FA10, 0, "02"},
        {0x09A00104, 0, "02"},
    };
    for (const auto& change : changes)
        ASSERT_TRUE(
            store.setField(change.block, change.selector, QString::fromLatin1(change.field)))
            << std::hex << change.block << " " << change.selector;
    ASSERT_NE(store.settings(), backedUp);
    // Every kind of BIC setting, on different BICs.
    store.bic(1).temperatureMask = 0x7F;
    store.bic(2).cells = 12;
    store.bic(2).sensors = 0;
    store.bic(3).voltageMask = 0x4001;

    runAndWait(QStringLiteral("type ParameterBackupWindow restorePathEdit %1\n"
                              "click ParameterBackupWindow restoreLoadButton\n")
                   .arg(file));
    runAndWait(
        QStringLiteral("click ParameterBackupWindow restoreSelectDifferingButton\n"
                       "click ParameterBackupWindow restoreWriteButton\n"));
    EXPECT_EQ(store.settings(), backedUp);
    for (int number = 1; number <= store.bicCount(); ++number)
        EXPECT_EQ(store.bic(number), bicsBackedUp[std::size_t(number - 1)]) << "BIC " << number;
    const ControlIndex& controls = *window.windows().controls(WindowId::ParameterBackup);
    EXPECT_EQ(controlText(controls, "restoreStatusLabel"),
              QStringLiteral("写入 11 个参数，11 个被确认；读回后 11 个与文件一致。"));
}

// The restore table's row that shows the parameter read with `readRequest` and `selector`.
int restoreTableRow(const ControlIndex& backup, const char* readRequest, const char* selector) {
    const auto* table = backup.get<QTableWidget>("restoreTable");
    for (const ParameterRow* row : backupRows()) {
        if (QLatin1StringView(row->block->readRequest) != QLatin1StringView(readRequest) ||
            QLatin1StringView(row->selector) != QLatin1StringView(selector))
            continue;
        for (int line = 0; line < table->rowCount(); ++line)
            if (table->item(line, ParameterBackupWindow::Parameter)->toolTip() ==
                QString::fromUtf8(row->valueLabel))
                return line;
    }
    return -1;
}

// A script ticks rows of the restore table by their place in it, counted from 0: only those
// rows are written, though others differ as well.
TEST_F(BackupEndToEndTest, AScriptWritesOnlyTheTableRowsItTicks) {
    const QString file = connectAndBackUp({});
    ASSERT_FALSE(HasFailure());
    sim::ParameterStore& store = simulator->responder().parameters();

    // The stop-charge voltage and a temperature threshold change behind the tool's back.
    const std::optional<QString> threshold = store.field(0x09A00190, 1);
    ASSERT_NE(threshold, QStringLiteral("EC"));
    ASSERT_NE(store.field(0x09A00180, 0), QStringLiteral("0E74"));
    ASSERT_TRUE(store.setField(0x09A00180, 0, QStringLiteral("0E74")));
    ASSERT_TRUE(store.setField(0x09A00190, 1, QStringLiteral("EC")));
    runAndWait(QStringLiteral("type ParameterBackupWindow restorePathEdit %1\n"
                              "click ParameterBackupWindow restoreLoadButton\n")
                   .arg(file));
    const ControlIndex& backup = *window.windows().controls(WindowId::ParameterBackup);
    const int row = restoreTableRow(backup, "09A00190", "01");
    ASSERT_GT(row, 0);

    runAndWait(QStringLiteral("check ParameterBackupWindow restoreTable:%1 on\n"
                              "click ParameterBackupWindow restoreWriteButton\n")
                   .arg(row));
    EXPECT_EQ(store.field(0x09A00190, 1), threshold);
    EXPECT_EQ(store.field(0x09A00180, 0), QStringLiteral("0E74"));
    EXPECT_EQ(controlText(backup, "restoreStatusLabel"),
              QStringLiteral("写入 1 个参数，1 个被确认；读回后 1 个与文件一致。"));
}

}  // namespace
}  // namespace bms::test
