#pragma once

// Opens, finds and closes the secondary windows. Each exists at most once: it is created when
// opened, deleted when closed, and a second open brings the existing one to the front. A
// window's control index is built once, when it is created.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "controls/control_index.h"
#include "controls/window_id.h"

namespace bms {

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    explicit WindowRegistry(QWidget* mainWindow);
    ~WindowRegistry() override;

    // Until a window has a factory of its own it opens as an empty window with its title
    // and size.
    void setFactory(WindowId id, Factory factory);

    QWidget* open(WindowId id);
    QWidget* find(WindowId id) const;
    bool exists(WindowId id) const { return find(id) != nullptr; }
    // The control index of an open window, or nullptr.
    const ControlIndex* controls(WindowId id) const;
    void closeAll();

signals:
    void windowCreated(bms::WindowId id);

private:
    struct Open {
        QPointer<QWidget> window;
        std::unique_ptr<ControlIndex> controls;
    };

    QWidget* create(WindowId id);
    void centreOverMain(QWidget* window) const;

    QWidget* main_;
    std::map<WindowId, Factory> factories_;
    std::map<WindowId, Open> open_;
};

}  // namespace bms
