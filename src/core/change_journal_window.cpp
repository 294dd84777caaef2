/*
 * Shows the journal's kept entries in a table, one row per entry, with a window filter, a
 * clear-view mark and CSV export. numbers_ holds each table row's running entry number in row
 * order and links rows to entries. addEntry appends a row, updateEntry refills the row whose entry
 * changed, and showAll rebuilds every row from the journal. The filter and table texts are rebuilt
 * in the display language when the language button toggles. installChangeJournal creates the
 * journal, makes it a request observer and registers a factory that builds this window when asked.
 */
#include "core/change_journal_window.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/change_journal.h"
#include "core/change_journal_csv.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "core/start_options.h"

namespace bms {
namespace {

constexpr const char* kExportStates[] = {
    "导出失败：无法写入文件", "Export failed: cannot write the file",
    "请先输入CSV文件路径",    "Type the CSV file path first",
    "已导出 0000 条记录",     "Exported 0000 entries"};

}  // namespace

ChangeJournalWindow::ChangeJournalWindow(MainContext& main, ChangeJournal& journal,
                                         CaptionLookup names, QWidget* parent)
    : QWidget(parent), main_(main), journal_(journal), names_(std::move(names)) {
    setWindowTitle(QStringLiteral("修改记录"));
    // Item 0 carries no data and stands for all windows.
    filter_ = makeCombo("journalWindowFilterCombo", {"全部窗口"});
    filter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* clear = makeButton("journalClearViewButton", "清除显示");
    table_ = named<QTableWidget>("journalTable", 0, int(kColumns));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(makeLabel("journalWindowFilterLabel", "窗口"));
    filterRow->addWidget(filter_);
    filterRow->addStretch(1);
    filterRow->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(table_, 1);
    layout->addWidget(buildExportRow());

    // The windows of entries kept before this window opened are listed first; the index signal is
    // connected after showAll, so the first build runs once.
    for (const JournalEntry& entry : journal_.entries()) addWindowChoice(entry.window);
    showAll();
    connect(filter_, &QComboBox::currentIndexChanged, this, &ChangeJournalWindow::showAll);
    connect(clear, &QPushButton::clicked, this, &ChangeJournalWindow::clearView);
    connect(&journal_, &ChangeJournal::entryAdded, this, &ChangeJournalWindow::addEntry);
    connect(&journal_, &ChangeJournal::entryChanged, this, &ChangeJournalWindow::updateEntry);
    // The table's words follow the display language like every caption.
    connect(main.controls().get<QRadioButton>("简体中文单选框"), &QAbstractButton::toggled, this,
            &ChangeJournalWindow::showLanguage);
}

QWidget* ChangeJournalWindow::buildExportRow() {
    auto* row = new QWidget;
    exportPath_ = makeEdit("journalExportPathEdit");
    auto* exportButton = makeButton("journalExportButton", "导出CSV");
    exportStatus_ = makeValueLabel("journalExportStatusLabel", "", {.words = kExportStates});
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeLabel("journalExportPathLabel", "CSV文件"));
    layout->addWidget(exportPath_, 1);
    layout->addWidget(exportButton);
    layout->addWidget(exportStatus_);
    connect(exportButton, &QPushButton::clicked, this, &ChangeJournalWindow::exportCsv);
    return row;
}

// Picks one of the two literal forms by the display language of the moment.
QString ChangeJournalWindow::text(const char* chinese, const char* english) const {
    return inDisplayLanguage(main_.controls(), chinese, english);
}

void ChangeJournalWindow::showHeader() {
    // One label per column, in the order fillRow writes its cells.
    table_->setHorizontalHeaderLabels({
        text("时间 (UTC)", "Time (UTC)"),
        text("BMC编号", "BMC"),
        text("窗口", "Window"),
        text("行", "Row"),
        text("原值", "Before"),
        text("写入值", "Sent"),
        text("报文", "Frame"),
        text("结果", "Outcome"),
        text("读回", "Read back"),
    });
}

// Item 0 of the filter shows every window; the others are the windows that wrote, by title,
// each holding its object name.
bool ChangeJournalWindow::shown(const JournalEntry& entry) const {
    // An index of -1, an empty combo, is also taken as every window.
    return filter_->currentIndex() <= 0 || entry.window == filter_->currentData().toString();
}

void ChangeJournalWindow::addWindowChoice(const QString& window) {
    // findData gives -1 for an unknown window and item 0 holds no data, so a window already listed
    // at 1 or above is not added twice.
    if (filter_->findData(window) < 1)
        filter_->addItem(names_.title(window, displayLanguage(main_.controls())), window);
}

void ChangeJournalWindow::showLanguage() {
    const Language language = displayLanguage(main_.controls());
    // Starts at 1: item 0 keeps its own text.
    for (int i = 1; i < filter_->count(); ++i)
        filter_->setItemText(i, names_.title(filter_->itemData(i).toString(), language));
    showAll();
}

void ChangeJournalWindow::showAll() {
    showHeader();
    // Rows and numbers_ are cleared together so they stay aligned.
    table_->setRowCount(0);
    numbers_.clear();
    const qint64 first = journal_.firstNumber();
    const std::deque<JournalEntry>& entries = journal_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const qint64 number = first + qint64(i);
        // With firstNumber 1200 the entry at index 3 is number 1203; cleared or filtered entries
        // get no row.
        if (number < clearedBefore_ || !shown(entries[i])) continue;
        table_->insertRow(table_->rowCount());
        numbers_.push_back(number);
        fillRow(table_->rowCount() - 1, entries[i]);
    }
}

void ChangeJournalWindow::addEntry(qint64 number) {
    // entryAdded is emitted right after the push, so back() is the new entry.
    const JournalEntry& entry = journal_.entries().back();
    // A window is listed even when the filter hides its entry.
    addWindowChoice(entry.window);
    // The view keeps no more than the journal does.
    while (!numbers_.empty() && numbers_.front() < journal_.firstNumber()) {
        table_->removeRow(0);
        numbers_.erase(numbers_.begin());
    }
    if (!shown(entry)) return;
    table_->insertRow(table_->rowCount());
    numbers_.push_back(number);
    fillRow(table_->rowCount() - 1, entry);
}

void ChangeJournalWindow::updateEntry(qint64 number) {
    // A number with no row, because it is hidden, cleared or dropped, is ignored.
    const auto row = std::find(numbers_.begin(), numbers_.end(), number);
    if (row == numbers_.end()) return;
    fillRow(int(row - numbers_.begin()),
            journal_.entries()[std::size_t(number - journal_.firstNumber())]);
}

void ChangeJournalWindow::fillRow(int row, const JournalEntry& entry) {
    // The wait text shows while no outcome is set; Done shows as the same word in both languages.
    QString outcome = WaitText;
    if (entry.outcome == RequestOutcome::Done) outcome = QStringLiteral("Done");
    if (entry.outcome == RequestOutcome::Refused) outcome = text("已拒绝", "Refused");
    if (entry.outcome == RequestOutcome::NoAnswer)
        outcome = translated(RequestTracker::noAnswerText(), main_.controls());
    QString readBack;
    // A read-back with no answer shows the translated no-answer text, an answered one its value
    // and whether it matches, and none leaves the cell empty.
    if (entry.readBack && !entry.readBackAnswered)
        readBack = translated(RequestTracker::noAnswerText(), main_.controls());
    else if (entry.readBack)
        readBack =
            *entry.readBack + u' ' +
            (entry.readBackMatches ? text("(一致)", "(matches)") : text("(不一致)", "(differs)"));
    // The entry keeps one language-neutral word for an unknown value, translated only for display.
    const QString before = entry.valueBefore == ChangeJournal::kUnknownValue
                               ? text("未知", "unknown")
                               : entry.valueBefore;
    // A row whose caption was not found is known by its control name only.
    const Language language = displayLanguage(main_.controls());
    // The caption is stored in the language of the write and put into the current language here.
    const QString rowName =
        entry.row.isEmpty() ? entry.control : names_.caption(entry.window, entry.row, language);
    const QString cells[kColumns] = {
        entry.time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        entry.bmc,
        names_.title(entry.window, language),
        rowName,
        before,
        entry.valueSent,
        entry.frame,
        outcome,
        readBack};
    for (int column = 0; column < kColumns; ++column) {
        // Items show their text as it is: wire text is never read as markup.
        auto* item = new QTableWidgetItem(cells[column]);
        item->setFlags(Qt::ItemIsEnabled);
        // The row cell's tooltip gives the control name the caption stands for.
        if (column == Row) item->setToolTip(entry.control);
        table_->setItem(row, column, item);
    }
}

void ChangeJournalWindow::clearView() {
    // The mark is the number the next entry will get: with firstNumber 10 and 5 kept it is 15,
    // hiding 10 to 14 while the journal keeps them.
    clearedBefore_ = journal_.firstNumber() + qint64(journal_.entries().size());
    showAll();
}

std::vector<const JournalEntry*> ChangeJournalWindow::shownEntries() const {
    std::vector<const JournalEntry*> entries;
    // The export follows the view: only shown rows, with the filter and the clear applied, in
    // table order.
    for (const qint64 number : numbers_)
        entries.push_back(&journal_.entries()[std::size_t(number - journal_.firstNumber())]);
    return entries;
}

void ChangeJournalWindow::exportCsv() {
    const QString path = exportPath_->text().trimmed();
    // An empty path only sets the status; no file is touched.
    if (path.isEmpty()) {
        exportStatus_->setText(text("请先输入CSV文件路径", "Type the CSV file path first"));
        return;
    }
    const std::vector<const JournalEntry*> entries = shownEntries();
    if (const QString failure = exportJournalCsv(path, entries); !failure.isEmpty()) {
        exportStatus_->setText(
            text("导出失败：无法写入文件", "Export failed: cannot write the file"));
        // The label gets a short text, while the path and the system's reason go to the error
        // notice.
        main_.errors().raise(QDir::toNativeSeparators(path) + QStringLiteral(": ") + failure);
        return;
    }
    exportStatus_->setText(text("已导出 %1 条记录", "Exported %1 entries").arg(entries.size()));
}

QString changeJournalFolder(const StartOptions& options) {
    // A settings folder given at start is used, else the application's data location, with the
    // journal in its "changes" subfolder.
    const QString base = options.settingsDir.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : options.settingsDir;
    return QDir(base).filePath(QStringLiteral("changes"));
}

ChangeJournal& installChangeJournal(MainContext& main, const QString& folder, CaptionLookup names) {
    // The journal is parented to the main widget and created at install, so it records writes even
    // when its window is never opened.
    auto* journal = new ChangeJournal(main, folder, &main.widget());
    main.requests().addObserver(journal);
    // Each factory call builds a new window over the same journal, keeping `main` by reference.
    main.windows().setFactory(WindowId::ChangeJournal, [&main, journal, names] {
        return new ChangeJournalWindow(main, *journal, names);
    });
    return *journal;
}

}  // namespace bms
