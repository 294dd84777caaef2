#pragma once

// Name-to-widget index of one window, built once when the window is complete. Handlers and
// decoders reach controls through it by the names the window form gives them; a name that
// does not exist, or names a control of another kind, is a programming error and stops the
// program with a message naming it.

#include <QHash>
#include <QString>
#include <QWidget>

namespace bms {

class ControlIndex {
public:
    // Indexes every descendant of `window` with an object name (the named parts of Qt's own
    // composite widgets excepted).
    explicit ControlIndex(QWidget* window);

    QWidget* window() const { return window_; }
    bool contains(const QString& name) const { return controls_.contains(name); }
    QWidget* widget(const QString& name) const;

    template <class T>
    T* get(const QString& name) const {
        auto* typed = qobject_cast<T*>(widget(name));
        if (!typed) failWrongKind(name, T::staticMetaObject.className());
        return typed;
    }

    template <class T>
    T* get(const char* name) const {
        return get<T>(QString::fromUtf8(name));
    }

    // Every indexed control, in creation order (for snapshots and caption checks).
    const QList<QWidget*>& controls() const { return ordered_; }

private:
    [[noreturn]] void failUnknown(const QString& name) const;
    [[noreturn]] void failWrongKind(const QString& name, const char* kind) const;

    QWidget* window_;
    QHash<QString, QWidget*> controls_;
    QList<QWidget*> ordered_;
};

}  // namespace bms
