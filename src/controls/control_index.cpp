/*
 * Builds a window's name-to-widget map once from every named descendant, skipping Qt's own named
 * parts, and stops the program with qFatal on a duplicate name or a name holding a colon. Lookups
 * go through widget, which halts on an unknown name. The typed get in the header then halts on a
 * wrong kind, so callers never get nullptr back.
 */
#include "controls/control_index.h"

#include <QTabBar>
#include <QtGlobal>

namespace bms {
namespace {

// Qt names some parts of its composite widgets ("qt_..." and the tab bar's scroll buttons).
bool isToolkitInternal(const QWidget* widget) {
    // A widget whose parent is a tab bar counts as internal whatever its name.
    return widget->objectName().startsWith(QLatin1StringView("qt_")) ||
           qobject_cast<const QTabBar*>(widget->parentWidget());
}

}  // namespace

ControlIndex::ControlIndex(QWidget* window) : window_(window) {
    // findChildren searches recursively, so controls inside group boxes and tab pages are indexed
    // too, in the order it returns them.
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QString name = child->objectName();
        if (name.isEmpty() || isToolkitInternal(child)) continue;
        if (controls_.contains(name))
            qFatal("%s: control name '%s' is used twice", qPrintable(window->objectName()),
                   qPrintable(name));
        // Scripts name a table's row as TABLE:ROW.
        if (name.contains(u':'))
            qFatal("%s: control name '%s' holds a ':'", qPrintable(window->objectName()),
                   qPrintable(name));
        // The hash serves lookups, and ordered_ keeps the order for controls().
        controls_.insert(name, child);
        ordered_.append(child);
    }
}

QWidget* ControlIndex::widget(const QString& name) const {
    QWidget* control = controls_.value(name);
    if (!control) failUnknown(name);
    return control;
}

void ControlIndex::failUnknown(const QString& name) const {
    qFatal("%s has no control named '%s'", qPrintable(window_->objectName()), qPrintable(name));
}

void ControlIndex::failWrongKind(const QString& name, const char* kind) const {
    qFatal("%s: control '%s' is not a %s", qPrintable(window_->objectName()), qPrintable(name),
           kind);
}

}  // namespace bms
