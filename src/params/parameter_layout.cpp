#include "params/parameter_layout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

#include "controls/widgets.h"

namespace bms {
namespace {

using namespace grid_column;

constexpr int kValueWidth = 80;
constexpr int kEditorWidth = 110;
constexpr int kButtonWidth = 64;

// A row's list, whose entries follow the language: it is never made narrower than its widest
// entry in the language shown. (QComboBox keeps the smallest width it first worked out, from the
// entries of the form, however much wider they become.) Scripts and snapshots know it as the
// combo box it is: it adds no meta-object of its own.
class EntryFittingCombo : public QComboBox {
public:
    EntryFittingCombo() { setSizeAdjustPolicy(QComboBox::AdjustToContents); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QWidget* editorOf(const ParameterRow& row) {
    if (row.items.empty()) return rowEdit(row.editor);
    // A list, not an editable box: what is shown is what is sent.
    auto* combo = named<EntryFittingCombo>(row.editor);
    for (const char* item : row.items) combo->addItem(QString::fromUtf8(item));
    combo->setEditable(false);
    combo->setMinimumWidth(kEditorWidth);
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

QLabel* valueLabel(const char* name, std::span<const char* const> words) {
    auto* label = makeValueLabel(name, "*", {.words = words});
    label->setMinimumWidth(kValueWidth);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QPushButton* rowButton(const char* name, const char* caption) {
    auto* button = makeButton(name, caption);
    button->setFixedWidth(kButtonWidth);
    return button;
}

QLineEdit* rowEdit(const char* name) {
    auto* edit = makeEdit(name);
    edit->setFixedWidth(kEditorWidth);
    return edit;
}

void addParameterRow(QGridLayout* grid, int line, const ParameterRow& row) {
    const RowPlacement& place = row.place;
    if (place.tag) grid->addWidget(new QLabel(QString::fromUtf8(place.tag)), line, Tag);
    if (place.captionLabel)
        grid->addWidget(makeLabel(place.captionLabel, place.caption), line, Caption);
    else if (place.caption)
        grid->addWidget(new QLabel(QString::fromUtf8(place.caption)), line, Caption);
    // A row that shows words keeps room for each of them as well as for a number.
    std::vector<const char*> words(row.words.begin(), row.words.end());
    if (row.otherWord) words.push_back(row.otherWord);
    grid->addWidget(valueLabel(row.valueLabel, words), line, Value);
    if (place.unit) grid->addWidget(new QLabel(QString::fromUtf8(place.unit)), line, Unit);
    if (row.readButton) grid->addWidget(rowButton(row.readButton, "读取"), line, Read);
    QWidget* editor = row.editor ? editorOf(row) : nullptr;
    QPushButton* save = row.saveButton ? rowButton(row.saveButton, place.saveCaption) : nullptr;
    if (editor) grid->addWidget(editor, line, Editor);
    if (save) grid->addWidget(save, line, Save);
    saveOnEnter(editor, save);
}

void addUnavailableRow(QGridLayout* grid, int line, const char* tag, const char* captionLabel,
                       const char* caption, const char* value, const char* read, const char* edit,
                       const char* save) {
    const QString hint = QStringLiteral("暂不支持");
    grid->addWidget(new QLabel(QString::fromUtf8(tag)), line, Tag);
    grid->addWidget(makeLabel(captionLabel, caption), line, Caption);
    grid->addWidget(valueLabel(value), line, Value);
    QWidget* controls[] = {rowButton(read, "读取"), rowEdit(edit), rowButton(save, "保存")};
    const Column columns[] = {Read, Editor, Save};
    for (int i = 0; i < 3; ++i) {
        controls[i]->setEnabled(false);
        controls[i]->setToolTip(hint);
        grid->addWidget(controls[i], line, columns[i]);
    }
}

QGridLayout* parameterGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(Caption, 1);
    return grid;
}

QGroupBox* parameterGroup(const char* name, const char* caption,
                          std::span<const ParameterRow> rows) {
    auto* group = makeGroup(name, caption);
    QGridLayout* grid = parameterGrid(group);
    int line = 0;
    for (const ParameterRow& row : rows)
        if (qstrcmp(row.place.group, name) == 0) addParameterRow(grid, line++, row);
    return group;
}

QWidget* scrolledPage(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

void fillScrolled(QTabWidget* tabs, int index, QWidget* content) {
    auto* layout = new QVBoxLayout(tabs->widget(index));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrolledPage(content));
}

}  // namespace bms
