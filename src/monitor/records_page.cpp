// Page "数据查询": the tab control `数据查询分页选择夹` whose page "数据记录" holds the counters
// of running time and energy, one group box per quantity.

#include <QGridLayout>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "monitor/monitor_pages.h"
#include "monitor/records_table.h"

namespace bms {
namespace {

// Title, value and read button; below a subtotal, its confirmation hint, box and clear button.
void addRecordRows(QGridLayout* grid, int group) {
    int line = 0;
    for (const RecordRow& row : kRecordRows) {
        if (row.group != group) continue;
        grid->addWidget(makeLabel(row.title, row.titleCaption), line, 0);
        grid->addWidget(makeLabel(row.display, "*"), line, 1);
        grid->addWidget(makeButton(row.readButton, "读取"), line, 2);
        ++line;
        if (!row.clear.button) continue;
        grid->addWidget(makeLabel(row.clear.hint, kClearHint), line, 0);
        grid->addWidget(makeEdit(row.clear.confirmation), line, 1);
        grid->addWidget(makeButton(row.clear.button, "清零"), line, 2);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
}

// Two columns of groups, so that the long titles fit the main window's default width.
void buildRecordGroups(QWidget* page) {
    auto* layout = new QGridLayout(page);
    for (int group = 0; group < int(kRecordGroups.size()); ++group) {
        auto* box = makeGroup(kRecordGroups[group].name, kRecordGroups[group].caption);
        addRecordRows(new QGridLayout(box), group);
        layout->addWidget(box, group / 2, group % 2);
    }
}

}  // namespace

QWidget* buildRecordsPage() {
    auto* tabs = makeTabs("数据查询分页选择夹", {"数据记录", ""});
    buildRecordGroups(page(tabs, 0));

    auto* records = new QWidget;
    auto* layout = new QVBoxLayout(records);
    layout->addWidget(tabs);
    return records;
}

}  // namespace bms
