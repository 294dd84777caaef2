/*
 * Writes caption tables into a window's controls. For each entry, the chosen language's text goes
 * to the window title, to an item of a tab or combo control, to a tool tip, or to the control's
 * own caption. The helpers pick the setter by the control's Qt type. A table entry that names
 * something the control does not have stops the program through qFatal.
 */
#include "controls/caption_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "controls/control_index.h"
#include "controls/value_label.h"

namespace bms {
namespace {

// The first matching type wins; a QPlainTextEdit is accepted only when read-only, and any other
// control is a fatal table error.
void setCaption(QWidget* control, const QString& text, const char* name) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control); box && box->isReadOnly())
        box->setPlainText(text);
    else
        qFatal("caption table: control '%s' has no caption", name);
}

// Only labels and buttons report a text; any other control gives an empty string.
QString controlText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

// A value label keeps room for its caption in both languages, so that neither a switch of
// language nor its first value moves the controls around it.
void keepCaptionRoom(QWidget* control, const CaptionEntry& entry) {
    // Only a ValueLabel reserves room; other controls are left alone.
    if (auto* label = dynamic_cast<ValueLabel*>(control)) {
        label->keepRoomFor(QString::fromUtf8(entry.chinese));
        label->keepRoomFor(QString::fromUtf8(entry.english));
    }
}

void setItem(QWidget* control, int index, const QString& text, const char* name) {
    // Here index counts from 0, so a table target of 3 needs at least three pages or entries; the
    // fatal message adds one back.
    if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && index < tabs->count())
        tabs->setTabText(index, text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && index < combo->count())
        combo->setItemText(index, text);
    else
        qFatal("caption table: control '%s' has no item %d", name, index + 1);
}

}  // namespace

void addSharedCaption(CaptionTable& table, const char* chinese, const char* english,
                      std::initializer_list<const char*> controls, int target) {
    // Each control gets its own entry, all sharing the same target and text pointers.
    for (const char* control : controls) table.push_back({control, target, chinese, english});
}

void applyCaptions(const ControlIndex& controls, const CaptionTable& table, Language language) {
    for (const CaptionEntry& entry : table) {
        // Any language other than Chinese takes the English column.
        const bool chinese = language == Language::Chinese;
        const QString text = QString::fromUtf8(chinese ? entry.chinese : entry.english);
        if (entry.target == CaptionEntry::kTitle) {
            controls.window()->setWindowTitle(text);
            continue;
        }
        QWidget* control = controls.widget(QString::fromUtf8(entry.control));
        if (entry.target > 0) {
            setItem(control, entry.target - 1, text, entry.control);
        } else if (entry.target == CaptionEntry::kToolTip) {
            control->setToolTip(text);
        } else {
            keepCaptionRoom(control, entry);
            // A kUntilValue label is rewritten only while it shows the other language's text:
            // switching to English rewrites a label still showing its Chinese caption, but leaves
            // one that already shows a value.
            if (entry.target == CaptionEntry::kCaption ||
                controlText(control) == QString::fromUtf8(chinese ? entry.english : entry.chinese))
                setCaption(control, text, entry.control);  // kUntilValue: before its first value
        }
    }
}

}  // namespace bms
