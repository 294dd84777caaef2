#pragma once

// Small factories for named controls: every control of a window carries its form name as
// object name, which is how handlers, caption tables and scripts find it.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <initializer_list>

#include "controls/value_label.h"

namespace bms {

template <class W, class... Args>
W* named(const char* name, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// A label shows its caption as plain text: value labels may show text from the wire. A label
// made with "*" (no value read yet) or with no caption is there to show values: it keeps the
// room of a value label (value_label.h) whatever it shows.
QLabel* makeLabel(const char* name, const char* caption);
// A value label with another caption (a count at "0") or room.
QLabel* makeValueLabel(const char* name, const char* caption, ValueRoom room = {});
QPushButton* makeButton(const char* name, const char* caption);
QRadioButton* makeRadio(const char* name, const char* caption);
QCheckBox* makeCheck(const char* name, const char* caption);
QLineEdit* makeEdit(const char* name, const char* text = "");
// The edit box is never made narrower than needed to show `widest` whole: a typed value does
// not scroll its first digits out of sight.
void keepRoomForText(QLineEdit* edit, const QString& widest);
QGroupBox* makeGroup(const char* name, const char* caption);
QComboBox* makeCombo(const char* name, std::initializer_list<const char*> items);
// A tab control. A page with an empty caption holds nothing: it keeps its index, so page
// indexes match the form and the scripts that select pages, but its tab is not shown.
QTabWidget* makeTabs(const char* name, std::initializer_list<const char*> pages);
// A shape lamp: a small area painted in its fill colour.
QFrame* makeLamp(const char* name);
// Page `index` of a tab control.
QWidget* page(QTabWidget* tabs, int index);
// Enter in the edit box `editor` presses `save`, so a typed value is saved from the keyboard. A
// combo box has no Enter of its own; either being null does nothing.
void saveOnEnter(QWidget* editor, QAbstractButton* save);

// The editors of rows that follow what was read, unless the engineer changed them:
// What an edit box holds, or the item a combo box shows; empty for anything else.
QString editorText(const QWidget* editor);
// Shows `value` in an edit box, or picks the combo box item that reads exactly `value`.
void showInEditor(QWidget* editor, const QString& value);
// Calls `changed` when the engineer types in an edit box or picks a combo box item; what a
// program sets does not count. Ends with `context`.
void onEngineerChange(QWidget* editor, QObject* context, std::function<void()> changed);

}  // namespace bms
