/*
 * Finds the caption a control sits beside. It first looks in the layout that directly holds the
 * control: a label to its left in a grid row, its form label, or an earlier box item. Failing
 * that, it takes the title of the nearest enclosing group box within the window. isCaption rejects
 * hidden labels, blanks, the "*" placeholder and numbers.
 */
#include "controls/row_caption.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace bms {
namespace {

// A tag column numbers the rows and a value label shows "*" until read: neither names a row.
// A label on a page not shown now still names its row; one hidden for good does not.
bool isCaption(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->isHidden()) return false;
    const QString text = label->text().trimmed();
    if (text.isEmpty() || text == u'*') return false;
    bool number = false;
    // Any text that parses as a number, such as the row tag "3" or "-1.5", is a tag and not a
    // caption.
    text.toDouble(&number);
    return !number;
}

// The layout that holds `control` as one of its own items, searched from `layout` down.
QLayout* holderOf(QLayout* layout, const QWidget* control) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Depth first through nested layouts, it returns the layout that lists the control as a
        // direct item.
        if (item->widget() == control) return layout;
        if (QLayout* found = holderOf(item->layout(), control)) return found;
    }
    return nullptr;
}

QString captionInGrid(const QGridLayout& grid, const QWidget* control) {
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The spans are read but not used. The search starts one column left of the control's own
    // column.
    grid.getItemPosition(grid.indexOf(control), &row, &column, &rowSpan, &columnSpan);
    // The nearest label to the left in the same row wins: a control in column 3 checks columns 2,
    // 1 and 0 in turn.
    for (int left = column - 1; left >= 0; --left) {
        const QLayoutItem* item = grid.itemAtPosition(row, left);
        if (item && isCaption(item->widget()))
            return qobject_cast<const QLabel*>(item->widget())->text();
    }
    return {};
}

QString captionInForm(const QFormLayout& form, const QWidget* control) {
    // labelForField takes a non-const pointer, hence the cast. A field without a label gives
    // nullptr, which isCaption rejects.
    const QWidget* label = form.labelForField(const_cast<QWidget*>(control));
    return isCaption(label) ? qobject_cast<const QLabel*>(label)->text() : QString();
}

QString captionInBox(const QBoxLayout& box, const QWidget* control) {
    // The walk goes back from the item before the control, so the caption must come earlier in the
    // box.
    for (int i = box.indexOf(control) - 1; i >= 0; --i) {
        const QWidget* widget = box.itemAt(i)->widget();
        if (isCaption(widget)) return qobject_cast<const QLabel*>(widget)->text();
    }
    return {};
}

QString captionInLayout(QLayout* layout, const QWidget* control) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) return captionInGrid(*grid, control);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) return captionInForm(*form, control);
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) return captionInBox(*box, control);
    return {};
}

}  // namespace

QString rowCaption(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (!parent) return {};
    // Only the parent's own layout tree is searched. An empty caption there falls through to the
    // group box search.
    if (QLayout* holder = holderOf(parent->layout(), control)) {
        const QString caption = captionInLayout(holder, control);
        if (!caption.isEmpty()) return caption;
    }
    for (const QWidget* around = parent; around; around = around->parentWidget()) {
        // A group box title is returned even when it is empty.
        if (const auto* group = qobject_cast<const QGroupBox*>(around)) return group->title();
        // The walk stops at the window, so a group box in another window never lends its title.
        if (around->isWindow()) break;
    }
    return {};
}

}  // namespace bms
