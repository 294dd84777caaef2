/*
 * Builds the grid of a register table: one line per row, with title, value label, unit, read
 * button, editor and save button in fixed columns. registerRows lays out every row that has a
 * title, in table order. registerGroup puts into a group box only the rows whose value labels are
 * listed, in the listed order. Controls get the names the table gives, the names RegisterEngine
 * looks up afterwards.
 */
#include "modules/register_form.h"

#include <QGridLayout>
#include <QGroupBox>

#include <cstring>
#include <vector>

#include "controls/widgets.h"

namespace bms {
namespace {

QWidget* makeEditor(const RegisterRow& row) {
    // Only selection rules get a combo box; every other rule gets a line edit with the row's
    // starting text.
    if (row.rule.kind != InputRule::Kind::Selection) return makeEdit(row.editor, row.editorText);
    auto* combo = named<QComboBox>(row.editor);
    for (const char* item : row.items) combo->addItem(QString::fromUtf8(item));
    // No item is chosen at first, so the combo stays blank until a read fills it or the engineer
    // picks one.
    combo->setCurrentIndex(-1);
    return combo;
}

}  // namespace

int addRegisterRow(QGridLayout* grid, int line, const RegisterRow& row) {
    if (row.title) grid->addWidget(makeLabel(row.title, row.titleCaption), line, TitleColumn);
    // A value shown as a name keeps room for each name as well as for a number.
    std::vector<const char*> names(row.format.names.begin(), row.format.names.end());
    names.push_back(row.format.otherText);
    // The value label shows an asterisk until the first reply.
    grid->addWidget(makeValueLabel(row.valueLabel, "*", {.words = names}), line, ValueColumn);
    if (row.unit) grid->addWidget(makeLabel(row.unit, row.unitCaption), line, UnitColumn);
    if (row.readButton) grid->addWidget(makeButton(row.readButton, "Read"), line, ReadColumn);
    QWidget* editor = row.editor ? makeEditor(row) : nullptr;
    QPushButton* save = row.saveButton ? makeButton(row.saveButton, "Save") : nullptr;
    if (editor) grid->addWidget(editor, line, EditorColumn);
    if (save) grid->addWidget(save, line, SaveColumn);
    saveOnEnter(editor, save);
    return line + 1;
}

QGroupBox* registerGroup(const char* name, const char* caption, std::span<const RegisterRow> rows,
                         std::initializer_list<const char*> valueLabels) {
    auto* group = makeGroup(name, caption);
    auto* grid = new QGridLayout(group);
    int line = 0;
    // A listed label that no row carries adds no line; when several rows carry the same label,
    // only the first is used.
    for (const char* label : valueLabels)
        for (const RegisterRow& row : rows)
            if (row.valueLabel && std::strcmp(row.valueLabel, label) == 0) {
                line = addRegisterRow(grid, line, row);
                break;
            }
    grid->setColumnStretch(ValueColumn, 1);
    return group;
}

QWidget* registerRows(std::span<const RegisterRow> rows) {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    int line = 0;
    for (const RegisterRow& row : rows)
        if (row.title) line = addRegisterRow(grid, line, row);
    grid->setColumnStretch(ValueColumn, 1);
    // The stretch below the last line keeps the rows at the top when the area is taller than they
    // need.
    grid->setRowStretch(line, 1);
    return area;
}

}  // namespace bms
