/*
 * Runs parameter backups and restores through one RowSequence, with task_ naming which of three
 * jobs its signals belong to. A backup reads every backup row and each installed BIC's registers,
 * then finishBackup writes the answers to a JSON file. Loading a file fills restoreRows_ and the
 * table, then a compare reads the BMC's current value of each installed row, with comparing_
 * mapping each step to its table row. A restore saves the checked rows and then reads them back,
 * with writing_ mapping both halves to table rows; onStepFinished fills cells as steps end and
 * onFinished calls the matching finish method.
 */
#include "backup/parameter_backup_window.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backup/backup_rows.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "params/editor_content.h"

namespace bms {
namespace {

constexpr const char* kBmcNumber = "BMC编号编辑框";
constexpr const char* kFirmware = "BMC主机版本显示";
constexpr const char* kFirmwareRead = "读BMC主机版本按钮";
constexpr const char* kInstalledBics = "参数标定界面安装BIC数量显示标签";

// A BIC's register in the unanswered list and in the table's tool tips: "bic2.cells".
QString bicKey(const BicStep& step) {
    // For address 2 and BicRegister::Cells this gives "bic2.cells"; loadBackup builds the same
    // form for register names it does not know.
    return QStringLiteral("bic%1.%2").arg(QString::number(step.address), bicRegisterKey(step.reg));
}

RowSequence::Step readStep(const ParameterRow* row, const std::optional<BicStep>& bic) {
    // A step for a BIC register when bic is set, otherwise a read of the parameter row.
    return bic ? RowSequence::Step::readBic(*bic) : RowSequence::Step::read(row);
}

// The same BMC whether or not its number was typed with leading zeros.
bool sameBmc(const QString& a, const QString& b) {
    // When both texts parse as integers they are compared as numbers, so "007" and "7" are the
    // same BMC; otherwise the trimmed texts must match exactly.
    const std::optional<std::int64_t> first = parseCheckedInt(a.trimmed());
    const std::optional<std::int64_t> second = parseCheckedInt(b.trimmed());
    if (first && second) return *first == *second;
    return a.trimmed() == b.trimmed();
}

// A label that has shown no answer yet.
bool unanswered(const QString& shown) {
    // Empty, "*" and WaitText are the states a label has before any answer, so the firmware label
    // showing any of them counts as unanswered.
    return shown.isEmpty() || shown == QLatin1StringView("*") || shown == WaitText;
}

}  // namespace

ParameterBackupWindow::ParameterBackupWindow(MainContext& main, ParameterEngine& engine,
                                             QWidget* parent)
    : QWidget(parent),
      main_(main),
      bicPage_(main.controls()),
      sequence_(new RowSequence(engine, &bicPage_, this)) {
    setWindowTitle(QStringLiteral("参数备份与恢复"));
    progress_ = named<QProgressBar>("sequenceProgressBar");
    // Starts at 0 of 1 so the bar shows "0 / 1" before any sequence; startSequence sets the real
    // range.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v / %m"));
    cancel_ = makeButton("sequenceCancelButton", "取消");
    cancel_->setEnabled(false);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBackupGroup());
    layout->addWidget(buildRestoreGroup(), 1);
    layout->addLayout(progressRow);

    // Cancel ends the running sequence, which still emits finished with cancelled set, so
    // onFinished reports it.
    connect(cancel_, &QPushButton::clicked, sequence_, &RowSequence::cancel);
    connect(sequence_, &RowSequence::stepFinished, this, &ParameterBackupWindow::onStepFinished);
    connect(sequence_, &RowSequence::finished, this, &ParameterBackupWindow::onFinished);
    // The table's words follow the display language like every caption.
    connect(main.controls().get<QRadioButton>("简体中文单选框"), &QAbstractButton::toggled, this,
            &ParameterBackupWindow::showTableHeader);
    // Sets the headers once in the language chosen now; the toggle connection above renews them on
    // every change.
    showTableHeader();
}

QWidget* ParameterBackupWindow::buildBackupGroup() {
    auto* group = makeGroup("backupGroup", "读取全部参数并备份");
    backupPath_ = makeEdit("backupPathEdit");
    auto* browse = makeButton("backupBrowseButton", "浏览…");
    readAll_ = makeButton("backupReadAllButton", "读取全部参数");
    backupStatus_ = makeValueLabel("backupStatusLabel", "", {.lines = 2});
    backupStatus_->setWordWrap(true);
    unanswered_ = named<QPlainTextEdit>("backupUnansweredList");
    unanswered_->setReadOnly(true);
    unanswered_->setMaximumHeight(72);

    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel("backupPathLabel", "文件"), 0, 0);
    grid->addWidget(backupPath_, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(readAll_, 0, 3);
    grid->addWidget(backupStatus_, 1, 0, 1, 4);
    grid->addWidget(makeLabel("backupUnansweredLabel", "未应答的参数"), 2, 0);
    grid->addWidget(unanswered_, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    // true opens the dialog in save mode with a .json default suffix.
    connect(browse, &QPushButton::clicked, this, [this] { chooseFile(backupPath_, true); });
    connect(readAll_, &QPushButton::clicked, this, &ParameterBackupWindow::startBackup);
    return group;
}

QWidget* ParameterBackupWindow::buildRestoreGroup() {
    auto* group = makeGroup("restoreGroup", "恢复");
    restorePath_ = makeEdit("restorePathEdit");
    auto* browse = makeButton("restoreBrowseButton", "浏览…");
    load_ = makeButton("restoreLoadButton", "载入并比较");
    fileInfo_ = makeLabel("restoreFileLabel", "");
    table_ = named<QTableWidget>("restoreTable", 0, int(kColumns));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* differing = makeButton("restoreSelectDifferingButton", "选择不同的行");
    auto* none = makeButton("restoreSelectNoneButton", "全不选");
    write_ = makeButton("restoreWriteButton", "写入选择的行");
    restoreStatus_ = makeValueLabel("restoreStatusLabel", "", {.lines = 3});
    restoreStatus_->setWordWrap(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(makeLabel("restorePathLabel", "文件"));
    fileRow->addWidget(restorePath_, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(load_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(differing);
    actions->addWidget(none);
    actions->addStretch(1);
    actions->addWidget(write_);
    auto* column = new QVBoxLayout(group);
    column->addLayout(fileRow);
    column->addWidget(fileInfo_);
    column->addWidget(table_, 1);
    column->addLayout(actions);
    column->addWidget(buildOtherBmcPanel());
    column->addWidget(restoreStatus_);

    connect(browse, &QPushButton::clicked, this, [this] { chooseFile(restorePath_, false); });
    connect(load_, &QPushButton::clicked, this, &ParameterBackupWindow::loadBackup);
    connect(differing, &QPushButton::clicked, this, [this] { selectRows(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectRows(false); });
    connect(write_, &QPushButton::clicked, this, &ParameterBackupWindow::askOrRestore);
    return group;
}

// The question asked before writing a backup of another BMC: part of the window rather than a
// message box, so that it neither blocks nor escapes a script.
QFrame* ParameterBackupWindow::buildOtherBmcPanel() {
    otherBmc_ = named<QFrame>("restoreOtherBmcPanel");
    otherBmc_->setFrameShape(QFrame::StyledPanel);
    otherBmcText_ = makeValueLabel("restoreOtherBmcLabel", "", {.lines = 2});
    otherBmcText_->setWordWrap(true);
    auto* confirm = makeButton("restoreOtherBmcConfirmButton", "仍然写入");
    auto* refuse = makeButton("restoreOtherBmcCancelButton", "不写入");
    auto* row = new QHBoxLayout(otherBmc_);
    row->addWidget(otherBmcText_, 1);
    row->addWidget(confirm);
    row->addWidget(refuse);
    otherBmc_->hide();

    connect(confirm, &QPushButton::clicked, this, [this] {
        otherBmc_->hide();
        // std::exchange hands the parked rows to startRestore and leaves pending_ empty at the
        // same time.
        startRestore(std::exchange(pending_, {}));
    });
    connect(refuse, &QPushButton::clicked, this, [this] {
        otherBmc_->hide();
        // The parked rows are dropped, so nothing chosen before the question is written later.
        pending_.clear();
        restoreStatus_->setText(text("没有写入任何参数。", "Nothing was written."));
    });
    return otherBmc_;
}

// The dialog does not block the window; scripts type the path into the edit box instead.
void ParameterBackupWindow::chooseFile(QLineEdit* path, bool save) {
    // open() shows the dialog without blocking; WA_DeleteOnClose frees it when it closes, and a
    // chosen file only fills the path box, starting nothing.
    auto* dialog = new QFileDialog(this, QStringLiteral("JSON"), path->text(),
                                   QStringLiteral("JSON (*.json)"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, path, &QLineEdit::setText);
    dialog->open();
}

void ParameterBackupWindow::startBackup() {
    // Both checks come before any step is built, so a refused backup leaves the earlier status and
    // unanswered list untouched.
    if (backupPath_->text().trimmed().isEmpty()) {
        backupStatus_->setText(text("请先选择备份文件。", "Choose the backup file first."));
        return;
    }
    if (!main_.gateway().connectionOpen()) {
        backupStatus_->setText(text("未连接BMC。", "Not connected to a BMC."));
        return;
    }
    std::vector<RowSequence::Step> steps;
    // Every readable parameter row first, then each BIC address in turn with its four registers;
    // with two BICs installed that is eight BIC steps after the rows.
    for (const ParameterRow* row : backupRows()) steps.push_back(RowSequence::Step::read(row));
    // BICs are addressed by their number on the chain, as many as the BIC page knows of.
    const int bics = installedBics();
    for (int address = 1; address <= bics; ++address)
        for (const BicRegister reg : kBicRegisters)
            steps.push_back(RowSequence::Step::readBic({address, reg}));
    // When the sequence does not start, the path, flags and lists below keep their previous
    // values.
    if (!startSequence(Task::Backup, std::move(steps))) return;
    // The path is taken at the start, so editing the box during the run does not change where the
    // file goes.
    savePath_ = backupPath_->text().trimmed();
    // Kept for the status line: with no installed count there were no BIC steps to read.
    bicsKnown_ = bics > 0;
    unanswered_->clear();
    backupStatus_->setText(text("正在读取参数…", "Reading the parameters…"));
    // The firmware version comes with the summary's own request; its label is read at the end.
    main_.controls().get<QAbstractButton>(kFirmwareRead)->click();
}

void ParameterBackupWindow::finishBackup() {
    BackupFile backup;
    // The time the file is written, in UTC, not the time the reading started.
    backup.time = QDateTime::currentDateTimeUtc();
    backup.bmcNumber = main_.controls().get<QLineEdit>(kBmcNumber)->text().trimmed();
    const QString firmware = main_.controls().get<QLabel>(kFirmware)->text();
    QStringList missing;
    // The firmware label is judged only now, after every step, giving its own request time to be
    // answered.
    if (unanswered(firmware)) {
        backup.unanswered.append(QString::fromUtf8(kFirmware));
        missing.append(text("BMC固件版本", "BMC firmware version"));
    } else {
        backup.firmware = firmware;
    }
    const auto& steps = sequence_->steps();
    const auto& results = sequence_->results();
    int saved = 0;
    // results[i] belongs to steps[i]; the loop stops at the last result that arrived.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RowSequence::Step& step = steps[i];
        const bool answered = results[i].outcome == RowSequence::Outcome::Value;
        saved += answered ? 1 : 0;
        if (step.bic) {
            if (!answered) {
                backup.unanswered.append(bicKey(*step.bic));
                missing.append(bicName(*step.bic));
                continue;
            }
            // BIC steps come address by address, so a new BicBackup starts whenever the address
            // changes: bic1.cells, bic1.sensors, bic2.cells give two entries. An address none of
            // whose registers answered gets no entry at all.
            if (backup.bics.empty() || backup.bics.back().address != step.bic->address)
                backup.bics.push_back({step.bic->address, {}});
            backup.bics.back().registers.push_back(
                {bicRegisterKey(step.bic->reg), results[i].value});
        } else if (answered) {
            backup.rows.push_back({QString::fromUtf8(step.row->valueLabel), results[i].value});
        } else {
            backup.unanswered.append(QString::fromUtf8(step.row->valueLabel));
            missing.append(rowName(*step.row));
        }
    }
    // The list on screen uses names in the display language, while the file keeps label names and
    // BIC keys.
    unanswered_->setPlainText(missing.join(u'\n'));

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(savePath_);
    if (!file.open(QIODevice::WriteOnly) || file.write(backupJson(backup)) < 0 || !file.commit()) {
        backupStatus_->setText(
            text("无法写入文件 %1：%2", "Cannot write %1: %2").arg(savePath_, file.errorString()));
        return;
    }
    // saved counts answered steps only, while the unanswered count also includes a silent firmware
    // label: 97 of 100 steps answered plus no firmware gives "Saved 97 …; 4 did not answer".
    QString status =
        text("已将 %1 个参数保存到 %2，%3 个未应答。",
             "Saved %1 parameters to %2; %3 did not answer.")
            .arg(QString::number(saved), savePath_, QString::number(backup.unanswered.size()));
    if (!bicsKnown_)
        status += u'\n' + text("安装BIC数量未知，未备份各BIC的设置。",
                               "The installed BIC count is not known; no BIC's settings were "
                               "backed up.");
    backupStatus_->setText(status);
}

void ParameterBackupWindow::loadBackup() {
    // The table and restoreRows_ are in use by a running sequence and must not be rebuilt under
    // it.
    if (sequence_->isRunning()) return;
    QFile file(restorePath_->text().trimmed());
    QString error;
    std::optional<BackupFile> backup;
    // The error comes either from opening the file or from parseBackup, whichever failed first.
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else
        backup = parseBackup(file.readAll(), &error);
    // Any question about another BMC is withdrawn: pending_ holds row indices into restoreRows_,
    // which a new file replaces.
    otherBmc_->hide();
    pending_.clear();
    if (!backup) {
        restoreStatus_->setText(
            text("无法读取备份文件：%1", "Cannot read the backup: %1").arg(error));
        return;
    }
    // Checked after parsing, so a bad file is reported even offline; when offline, the previously
    // loaded backup and table stay in place.
    if (!main_.gateway().connectionOpen()) {
        restoreStatus_->setText(text("未连接BMC。", "Not connected to a BMC."));
        return;
    }

    loaded_ = std::move(backup);
    restoreRows_.clear();
    QStringList unknown;
    // Rows whose value label no table row has are collected by name and reported in the status,
    // not shown in the table.
    for (const BackupEntry& entry : loaded_->rows) {
        if (const ParameterRow* row = backupRow(entry.control))
            restoreRows_.push_back({row, std::nullopt, entry.value, std::nullopt});
        else
            unknown.append(entry.control);
    }
    // A BIC of the file that is not installed now is shown but neither read nor written.
    const int installed = installedBics();
    int absent = 0;
    for (const BicBackup& bic : loaded_->bics) {
        for (const BackupEntry& entry : bic.registers) {
            const std::optional<BicRegister> reg = bicRegisterByKey(entry.control);
            if (!reg) {
                unknown.append(
                    QStringLiteral("bic%1.%2").arg(QString::number(bic.address), entry.control));
                continue;
            }
            // BICs are addressed 1 up to the installed count, so with two installed, a file's BIC
            // 3 is shown as not installed and gets no step.
            const bool present = bic.address <= installed;
            absent += present ? 0 : 1;
            restoreRows_.push_back(
                {nullptr, BicStep{bic.address, *reg}, entry.value, std::nullopt, present});
        }
    }
    fileInfo_->setText(
        text("BMC编号 %1，固件版本 %2，备份时间 %3", "BMC number %1, firmware version %2, saved %3")
            .arg(loaded_->bmcNumber,
                 loaded_->firmware.isEmpty() ? QStringLiteral("-") : loaded_->firmware,
                 loaded_->time.toString(Qt::ISODate)));
    // Clearing to zero first drops every old item, so no cell from an earlier file survives the
    // new row count.
    table_->setRowCount(0);
    table_->setRowCount(int(restoreRows_.size()));
    for (std::size_t i = 0; i < restoreRows_.size(); ++i) {
        const RestoreRow& entry = restoreRows_[i];
        auto* name = new QTableWidgetItem(entry.bic ? bicName(*entry.bic) : rowName(*entry.row));
        name->setToolTip(entry.bic ? bicKey(*entry.bic) : QString::fromUtf8(entry.row->valueLabel));
        name->setFlags(Qt::ItemIsEnabled);
        // Only writable rows get a check box: parameter rows that are restorable and BIC rows
        // whose BIC is installed.
        if (writable(entry)) {
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            name->setCheckState(Qt::Unchecked);
        }
        table_->setItem(int(i), Parameter, name);
        setCell(int(i), FileValue, entry.fileValue);
        if (!entry.installed) setCell(int(i), Written, text("未安装", "Not installed"));
        if (entry.row && !restorable(*entry.row))
            setCell(int(i), Written, text("只读", "Read only"));
    }
    QStringList notes;
    if (!unknown.isEmpty())
        notes.append(text("文件中有本程序不认识的参数，已忽略：%1",
                          "Rows this program does not know were skipped: %1")
                         .arg(unknown.join(QStringLiteral(", "))));
    if (absent > 0)
        notes.append(text("%1 个BIC设置属于现在未安装的BIC（已安装 %2 个），不会写入。",
                          "%1 BIC settings belong to BICs not installed now (%2 installed); they "
                          "are not written.")
                         .arg(absent)
                         .arg(installed));
    // Kept so that finishCompare can put these notes above its own counts.
    skipped_ = notes.join(u'\n');
    restoreStatus_->setText(text("正在读取BMC中的值…", "Reading the values in the BMC…"));

    std::vector<RowSequence::Step> steps;
    comparing_.clear();
    // comparing_[k] is the table row of compare step k; with rows 0 and 1 parameters, row 2 an
    // absent BIC and row 3 an installed one, it is {0, 1, 3}.
    for (std::size_t i = 0; i < restoreRows_.size(); ++i) {
        if (!restoreRows_[i].installed) continue;
        comparing_.push_back(i);
        steps.push_back(readStep(restoreRows_[i].row, restoreRows_[i].bic));
    }
    startSequence(Task::Compare, std::move(steps));
}

void ParameterBackupWindow::finishCompare() {
    // Rows of BICs not installed had no step, so they count neither as differing nor as silent.
    int differing = 0;
    int silent = 0;
    for (const RestoreRow& entry : restoreRows_) {
        if (!entry.installed) continue;
        differing += differs(entry) ? 1 : 0;
        silent += entry.bmcValue ? 0 : 1;
    }
    const QString compared = text("%1 个参数与BMC中的值不同，%2 个未应答。",
                                  "%1 rows differ from the BMC, %2 did not "
                                  "answer.")
                                 .arg(differing)
                                 .arg(silent);
    restoreStatus_->setText(skipped_.isEmpty() ? compared : skipped_ + u'\n' + compared);
}

// With true, exactly the differing rows end up checked and every other one is unchecked; with
// false, all are unchecked. Rows without a check box are skipped.
void ParameterBackupWindow::selectRows(bool differing) {
    for (std::size_t i = 0; i < restoreRows_.size(); ++i) {
        QTableWidgetItem* item = table_->item(int(i), Parameter);
        if (!(item->flags() & Qt::ItemIsUserCheckable)) continue;
        const bool check = differing && differs(restoreRows_[i]);
        item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    }
}

void ParameterBackupWindow::askOrRestore() {
    if (sequence_->isRunning() || !loaded_) return;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < restoreRows_.size(); ++i)
        if (table_->item(int(i), Parameter)->checkState() == Qt::Checked) rows.push_back(i);
    if (rows.empty()) {
        restoreStatus_->setText(text("没有选择要写入的参数。", "No row is selected."));
        return;
    }
    const QString bmc = main_.controls().get<QLineEdit>(kBmcNumber)->text();
    // When the file names another BMC, nothing is written yet: the rows wait in pending_ until the
    // panel's confirm or cancel button is pressed.
    if (!sameBmc(loaded_->bmcNumber, bmc)) {
        pending_ = std::move(rows);
        otherBmcText_->setText(
            text("备份来自BMC %1，当前连接的是BMC %2。仍然写入 %3 个参数吗？",
                 "The backup is of BMC %1, this is BMC %2. Write %3 rows "
                 "anyway?")
                .arg(loaded_->bmcNumber, bmc.trimmed(), QString::number(pending_.size())));
        otherBmc_->show();
        return;
    }
    startRestore(std::move(rows));
}

// Every chosen row is written as its Save button would, then all of them are read back.
void ParameterBackupWindow::startRestore(std::vector<std::size_t> rows) {
    // Checked here as well, because the confirm panel may have waited while the connection closed.
    if (!main_.gateway().connectionOpen()) {
        restoreStatus_->setText(text("未连接BMC。", "Not connected to a BMC."));
        return;
    }
    std::vector<RowSequence::Step> steps;
    // Saves come first, in the chosen order: a parameter row gets the editor text
    // editorContentShowing derives from the file's value, and a BIC register gets the file's value
    // itself.
    for (const std::size_t i : rows) {
        const RestoreRow& entry = restoreRows_[i];
        steps.push_back(entry.bic
                            ? RowSequence::Step::saveBic(*entry.bic, entry.fileValue)
                            : RowSequence::Step::save(
                                  entry.row, editorContentShowing(*entry.row, entry.fileValue)));
    }
    // Then the reads come in the same order, so steps k and count + k both concern writing_[k]:
    // rows {2, 5} give save 2, save 5, read 2, read 5.
    for (const std::size_t i : rows)
        steps.push_back(readStep(restoreRows_[i].row, restoreRows_[i].bic));
    if (!startSequence(Task::Restore, std::move(steps))) return;
    writing_ = std::move(rows);
    // Every writable row is cleared, not only the chosen ones, so results of an earlier restore do
    // not stand beside this one's.
    for (std::size_t i = 0; i < restoreRows_.size(); ++i) {
        if (!writable(restoreRows_[i])) continue;
        setCell(int(i), Written, {});
        setCell(int(i), ReadBack, {});
        setCell(int(i), Matches, {});
    }
    restoreStatus_->setText(text("正在写入…", "Writing…"));
}

// After a cancel, results can be shorter than the steps; the bounds checks count only the steps
// that actually finished.
void ParameterBackupWindow::finishRestore(bool cancelled) {
    const auto& results = sequence_->results();
    const std::size_t count = writing_.size();
    int done = 0;
    int matching = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (k < results.size() && results[k].outcome == RowSequence::Outcome::Done) ++done;
        // The read-back of writing_[k] sits count places after its save.
        const std::size_t back = count + k;
        if (back < results.size() && results[back].outcome == RowSequence::Outcome::Value &&
            results[back].value == restoreRows_[writing_[k]].fileValue)
            ++matching;
    }
    QString summary = text("写入 %1 个参数，%2 个被确认；读回后 %3 个与文件一致。",
                           "Wrote %1 rows, %2 acknowledged; %3 read back as in the file.")
                          .arg(count)
                          .arg(done)
                          .arg(matching);
    if (cancelled) summary = text("已取消。", "Cancelled.") + u' ' + summary;
    restoreStatus_->setText(summary);
}

bool ParameterBackupWindow::startSequence(Task task, std::vector<RowSequence::Step> steps) {
    // Counted before the move; the range is at least 1, so an empty list shows "0 / 1" rather than
    // 0 / 0.
    const int count = int(steps.size());
    if (!sequence_->start(std::move(steps))) return false;
    // task_ is set only when the sequence really started, so a refused start leaves the running
    // job's routing alone.
    task_ = task;
    progress_->setRange(0, std::max(1, count));
    progress_->setValue(0);
    setBusy(true);
    return true;
}

void ParameterBackupWindow::onStepFinished(int index) {
    progress_->setValue(index + 1);
    const RowSequence::Result& result = sequence_->results()[std::size_t(index)];
    if (task_ == Task::Compare) {
        // Step index to table row through comparing_, since rows of absent BICs have no step.
        const int line = int(comparing_[std::size_t(index)]);
        RestoreRow& entry = restoreRows_[std::size_t(line)];
        const bool answered = result.outcome == RowSequence::Outcome::Value;
        entry.bmcValue = answered ? std::optional(result.value) : std::nullopt;
        setCell(line, BmcValue, answered ? result.value : outcomeText(result.outcome));
        setCell(line, Differs, comparison(entry));
    }
    if (task_ == Task::Restore) {
        const std::size_t count = writing_.size();
        // With three rows written, index 4 gives k = 1 and is the read-back of writing_[1];
        // indices below three are saves and only fill the Written cell.
        const std::size_t k = std::size_t(index) % count;
        const int line = int(writing_[k]);
        if (std::size_t(index) < count) {
            setCell(line, Written, outcomeText(result.outcome));
            return;
        }
        RestoreRow& entry = restoreRows_[writing_[k]];
        const bool answered = result.outcome == RowSequence::Outcome::Value;
        setCell(line, ReadBack, answered ? result.value : outcomeText(result.outcome));
        // A read-back that answered also renews the BMC value and the comparison, so the table
        // shows the BMC as it is after writing.
        if (answered) {
            entry.bmcValue = result.value;
            setCell(line, BmcValue, result.value);
            setCell(line, Differs, comparison(entry));
        }
        const bool match = answered && result.value == entry.fileValue;
        setCell(line, Matches, match ? text("一致", "Matches") : text("不一致", "Does not match"));
    }
}

void ParameterBackupWindow::onFinished(bool cancelled) {
    setBusy(false);
    // task_ is None before the switch runs, so a finished signal with no job behind it does
    // nothing.
    const Task task = std::exchange(task_, Task::None);
    switch (task) {
        case Task::Backup:
            if (cancelled)
                backupStatus_->setText(
                    text("已取消，未保存文件。", "Cancelled; nothing was saved."));
            else
                finishBackup();
            break;
        case Task::Compare:
            if (cancelled)
                restoreStatus_->setText(text("已取消比较。", "The comparison was cancelled."));
            else
                finishCompare();
            break;
        case Task::Restore:
            finishRestore(cancelled);
            break;
        case Task::None:
            break;
    }
}

// One sequence at a time: the buttons that start one wait for the running one.
void ParameterBackupWindow::setBusy(bool busy) {
    // Cancel is usable exactly while the three start buttons are not.
    readAll_->setEnabled(!busy);
    load_->setEnabled(!busy);
    write_->setEnabled(!busy);
    cancel_->setEnabled(busy);
}

void ParameterBackupWindow::showTableHeader() {
    table_->setHorizontalHeaderLabels({
        text("参数", "Parameter"),
        text("文件中的值", "In the file"),
        text("BMC中的值", "In the BMC"),
        text("比较", "Compared"),
        text("写入", "Written"),
        text("读回", "Read back"),
        text("结果", "Result"),
    });
}

void ParameterBackupWindow::setCell(int row, Column column, const QString& shown) {
    // Each call makes a new item; setItem replaces and deletes the old one, and the item is never
    // editable.
    auto* item = new QTableWidgetItem(shown);
    item->setFlags(Qt::ItemIsEnabled);
    table_->setItem(row, column, item);
}

// A row the BMC did not answer is not known to differ: "select differing rows" leaves it.
bool ParameterBackupWindow::differs(const RestoreRow& row) const {
    return row.bmcValue && *row.bmcValue != row.fileValue;
}

QString ParameterBackupWindow::comparison(const RestoreRow& row) const {
    // A row the BMC did not answer shows "no answer" rather than Same or Differs.
    if (!row.bmcValue) return outcomeText(RowSequence::Outcome::NoAnswer);
    return differs(row) ? text("不同", "Differs") : text("相同", "Same");
}

bool ParameterBackupWindow::writable(const RestoreRow& row) const {
    // A parameter row needs restorable; a BIC row only needs its BIC installed.
    return row.row ? restorable(*row.row) : row.installed;
}

// The installed count the BIC page shows; none known until the BMC answered it.
int ParameterBackupWindow::installedBics() const {
    const std::optional<std::int64_t> count =
        parseCheckedInt(main_.controls().get<QLabel>(kInstalledBics)->text().trimmed());
    // Clamped to 0..255, the range of a BIC address: "300" gives 255, and an empty or non-numeric
    // label gives 0.
    return count ? int(std::clamp<std::int64_t>(*count, 0, 255)) : 0;
}

QString ParameterBackupWindow::bicName(const BicStep& step) const {
    // For example "BIC 2: " followed by the register's caption as the BIC page shows it.
    return text("BIC %1：%2", "BIC %1: %2")
        .arg(QString::number(step.address), bicPage_.caption(step.reg));
}

QString ParameterBackupWindow::text(const char* chinese, const char* english) const {
    // Picks the Chinese or English text by the display language the main controls have set.
    return inDisplayLanguage(main_.controls(), chinese, english);
}

// The row's caption as the parameter page shows it now, in the display language.
QString ParameterBackupWindow::rowName(const ParameterRow& row) const {
    const ControlIndex& main = main_.controls();
    // The live caption label when the index has one, so the name follows the display language;
    // otherwise the row's fixed caption.
    if (row.place.captionLabel && main.contains(QString::fromUtf8(row.place.captionLabel)))
        return main.get<QLabel>(row.place.captionLabel)->text();
    return QString::fromUtf8(row.place.caption);
}

QString ParameterBackupWindow::outcomeText(RowSequence::Outcome outcome) const {
    switch (outcome) {
        case RowSequence::Outcome::Value:
            // Empty, because the value itself is shown in the cell.
            return {};
        case RowSequence::Outcome::Done:
            return QString(QLatin1StringView(kDoneText));
        case RowSequence::Outcome::Refused:
            return text("被BMC拒绝", "Refused by the BMC");
        case RowSequence::Outcome::NotSent:
            return text("输入检查未通过，未发送", "Refused by the input check");
        case RowSequence::Outcome::NoAnswer:
            return text("无应答", "No answer");
    }
    // Reached only for a value outside the named outcomes.
    return {};
}

}  // namespace bms
