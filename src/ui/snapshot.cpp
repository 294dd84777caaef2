/*
 * Builds a JSON record of the main window and every open secondary window, and writes it to a
 * file. snapshot describes the main window's control index first, then walks windowCatalog in
 * order and adds each window whose registry lookup returns an index, skipping the others.
 * describeWindow gives each window its name, title, geometry and a controls object keyed by object
 * name, filled by describeControl, which adds fields according to the kind of widget each control
 * is. writeSnapshot serialises the result through QSaveFile, so the target file changes only when
 * a write completes.
 */
#include "ui/snapshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/form_state.h"
#include "controls/live_values.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "ui/main_window.h"

namespace bms {
namespace {

// One row of the kind table: a Qt class, and the kind name reported for that class and its
// subclasses.
struct KindRule {
    const QMetaObject* type;
    const char* kind;
};

// The most specific classes first: a radio button is also a button, a label also a frame.
const KindRule kKinds[] = {
    {&QRadioButton::staticMetaObject, "radio"},     {&QCheckBox::staticMetaObject, "check"},
    {&QAbstractButton::staticMetaObject, "button"}, {&QLabel::staticMetaObject, "label"},
    {&QLineEdit::staticMetaObject, "edit"},         {&QPlainTextEdit::staticMetaObject, "text"},
    {&QTextEdit::staticMetaObject, "text"},         {&QComboBox::staticMetaObject, "combo"},
    {&QTabWidget::staticMetaObject, "tabs"},        {&QGroupBox::staticMetaObject, "group"},
    {&QProgressBar::staticMetaObject, "progress"},  {&QTableWidget::staticMetaObject, "table"},
};

// The first row whose class the control's meta-object inherits wins, so a QRadioButton stops at
// "radio" before it reaches "button". A frame that no row matches is a "lamp" when it has a fill
// colour and a "frame" otherwise; a widget that is neither gets "other".
QString kindOf(const QWidget* control) {
    for (const KindRule& rule : kKinds)
        if (control->metaObject()->inherits(rule.type)) return QString::fromLatin1(rule.kind);
    if (qobject_cast<const QFrame*>(control))
        return colourOf(control, ColourRole::Fill) ? QStringLiteral("lamp")
                                                   : QStringLiteral("frame");
    return QStringLiteral("other");
}

// The text the control shows; a password edit shows its mask, never the password.
std::optional<QString> shownText(const QWidget* control) {
    // Each check returns at the first cast that succeeds. QPlainTextEdit and QTextEdit need
    // separate checks because neither derives from the other. A control of no listed class yields
    // nullopt, and describeControl then writes no "text" key.
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->displayText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
    if (auto* text = qobject_cast<const QTextEdit*>(control)) return text->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (auto* progress = qobject_cast<const QProgressBar*>(control)) return progress->text();
    return std::nullopt;
}

// Only checkable buttons and checkable group boxes report a state; anything else gets no "checked"
// key, and a table gets its own "checked" array from describeTable instead.
std::optional<bool> checkedState(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control);
        button && button->isCheckable())
        return button->isChecked();
    if (auto* group = qobject_cast<const QGroupBox*>(control); group && group->isCheckable())
        return group->isChecked();
    return std::nullopt;
}

// A table's cells row by row, and the check state of each row's first cell (null when it has
// none).
void describeTable(const QTableWidget& table, QJsonObject& entry) {
    // Both arrays get rowCount entries, so index i of "rows" and index i of "checked" describe the
    // same row.
    QJsonArray rows;
    QJsonArray checked;
    for (int row = 0; row < table.rowCount(); ++row) {
        QJsonArray cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            // A cell without an item is written as an empty string, which keeps every row
            // columnCount long.
            cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
        const QTableWidgetItem* first = table.item(row, 0);
        // CheckStateRole data is valid only once a check state has been set on the item; a partly
        // checked item then reads as false, since only Qt::Checked gives true.
        checked.append(first && first->data(Qt::CheckStateRole).isValid()
                           ? QJsonValue(first->checkState() == Qt::Checked)
                           : QJsonValue(QJsonValue::Null));
    }
    entry.insert(QStringLiteral("rows"), rows);
    entry.insert(QStringLiteral("checked"), checked);
}

// Stores the colour as an integer, or null when colourOf finds none for that role.
QJsonValue colourValue(const QWidget* control, ColourRole role) {
    const auto colour = colourOf(control, role);
    return colour ? QJsonValue(qint64(*colour)) : QJsonValue(QJsonValue::Null);
}

// Every control gets the fields in this initialiser; the ones added below apply only to the kinds
// they test for.
QJsonObject describeControl(const QWidget* control, const QWidget* window) {
    QJsonObject entry{
        {QStringLiteral("kind"), kindOf(control)},
        {QStringLiteral("visible"), shownInForm(control, window)},
        {QStringLiteral("enabled"), control->isEnabled()},
        {QStringLiteral("background"), colourValue(control, ColourRole::Background)},
        {QStringLiteral("textColour"), colourValue(control, ColourRole::Text)},
        {QStringLiteral("fill"), colourValue(control, ColourRole::Fill)},
        // What a row's read-back after a save found, among other hints.
        {QStringLiteral("toolTip"), control->toolTip()},
    };
    if (const auto text = shownText(control)) entry.insert(QStringLiteral("text"), *text);
    if (const auto checked = checkedState(control))
        entry.insert(QStringLiteral("checked"), *checked);
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        // currentIndex is -1 for a combo box with no current item.
        entry.insert(QStringLiteral("index"), combo->currentIndex());
        entry.insert(QStringLiteral("items"), items);
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(control)) {
        QJsonArray pages;
        QJsonArray shown;  // a page without a name keeps its index but shows no tab
        for (int i = 0; i < tabs->count(); ++i) {
            pages.append(tabs->tabText(i));
            // Each page's visibility sits at the same index as its text in "pages".
            shown.append(tabs->isTabVisible(i));
        }
        entry.insert(QStringLiteral("index"), tabs->currentIndex());
        entry.insert(QStringLiteral("pages"), pages);
        entry.insert(QStringLiteral("pagesShown"), shown);
    }
    if (auto* progress = qobject_cast<const QProgressBar*>(control))
        entry.insert(QStringLiteral("value"), progress->value());
    if (auto* table = qobject_cast<const QTableWidget*>(control)) describeTable(*table, entry);
    // A live value not refreshed in time.
    if (const QVariant stale = control->property(LiveValues::kStaleProperty); stale.isValid())
        entry.insert(QStringLiteral("stale"), stale.toBool());
    return entry;
}

QJsonObject describeWindow(const ControlIndex& index) {
    const QWidget* window = index.window();
    QJsonObject controls;
    // Controls are keyed by object name, so when two controls share a name only the one described
    // last is kept; the window itself is left out of its own controls.
    for (const QWidget* control : index.controls())
        if (control != window)
            controls.insert(control->objectName(), describeControl(control, window));
    // For a top-level widget, geometry() excludes the window frame.
    const QRect geometry = window->geometry();
    return {
        {QStringLiteral("name"), window->objectName()},
        {QStringLiteral("title"), window->windowTitle()},
        {QStringLiteral("geometry"), QJsonObject{{QStringLiteral("x"), geometry.x()},
                                                 {QStringLiteral("y"), geometry.y()},
                                                 {QStringLiteral("width"), geometry.width()},
                                                 {QStringLiteral("height"), geometry.height()}}},
        {QStringLiteral("controls"), controls},
    };
}

}  // namespace

QJsonDocument snapshot(MainWindow& main) {
    // The main window is always the first entry.
    QJsonArray windows{describeWindow(main.controls())};
    for (const WindowInfo& info : windowCatalog())
        if (const ControlIndex* index = main.windows().controls(info.id))
            windows.append(describeWindow(*index));
    return QJsonDocument(QJsonObject{{QStringLiteral("windows"), windows}});
}

bool writeSnapshot(MainWindow& main, const QString& path, QString* error) {
    QSaveFile file(path);
    // The && chain stops at the first failing step, and write returns -1 on failure, hence the >=
    // 0 test. A QSaveFile destroyed without commit discards its temporary file, so an existing
    // file at path stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(snapshot(main).toJson(QJsonDocument::Indented)) >= 0 &&
                         file.commit();
    // The reason is stored only when the caller passed somewhere to put it; the return value alone
    // tells the caller whether the write failed.
    if (!written && error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return written;
}

}  // namespace bms
