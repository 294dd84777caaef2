/*
 * Keeps at most one open window per id, tracked by a QPointer together with the control index
 * built for it. open() reuses the window find() returns or calls create(), which builds it through
 * its factory or as a bare QWidget, names it, applies the catalog's title and size, and records it
 * before windowCreated is emitted. A destroyed connection removes the entry when the window goes,
 * and closeAll() forgets every entry first, then closes and deletes each window still alive.
 */
#include "controls/window_registry.h"

#include "controls/window_catalog.h"

namespace bms {

// As a child of the main window the registry is destroyed with it, and its destructor then closes
// every window still open.
WindowRegistry::WindowRegistry(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

WindowRegistry::~WindowRegistry() {
    closeAll();
}

void WindowRegistry::setFactory(WindowId id, Factory factory) {
    factories_[id] = std::move(factory);
}

QWidget* WindowRegistry::find(WindowId id) const {
    const auto it = open_.find(id);
    // A window already deleted comes back as nullptr through the QPointer, so open() creates a new
    // one in its place.
    return it == open_.end() ? nullptr : it->second.window.data();
}

const ControlIndex* WindowRegistry::controls(WindowId id) const {
    const auto it = open_.find(id);
    return it == open_.end() || !it->second.window ? nullptr : it->second.controls.get();
}

QWidget* WindowRegistry::open(WindowId id) {
    QWidget* window = find(id);
    if (!window) window = create(id);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* WindowRegistry::create(WindowId id) {
    const WindowInfo& info = windowInfo(id);
    const auto factory = factories_.find(id);
    QWidget* window = factory != factories_.end() ? factory->second() : new QWidget;
    window->setObjectName(QLatin1StringView(info.name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A title set by the factory is kept; only an empty one gets the catalog's form title.
    if (window->windowTitle().isEmpty()) window->setWindowTitle(QString::fromUtf8(info.title));
    window->resize(info.width, info.height);
    // Centring after the resize uses the catalog size: a main window 800 by 600 at (100, 50) and a
    // window 380 by 200 give (310, 250).
    if (info.centred) centreOverMain(window);

    open_[id] = Open{window, std::make_unique<ControlIndex>(window)};
    connect(window, &QObject::destroyed, this, [this, id, window] {
        const auto it = open_.find(id);
        // The entry goes only if it still holds this window or a null pointer, so an old window's
        // destruction cannot remove the entry of a newer one with the same id.
        if (it != open_.end() && (!it->second.window || it->second.window == window))
            open_.erase(it);
    });
    // Emitted after the entry is in place, so a slot already finds the window and its control
    // index.
    emit windowCreated(id);
    return window;
}

void WindowRegistry::centreOverMain(QWidget* window) const {
    const double left = main_->width() / 2.0 - window->width() / 2.0 + main_->x();
    const double top = main_->height() / 2.0 - window->height() / 2.0 + main_->y();
    window->move(int(left), int(top));
}

void WindowRegistry::closeAll() {
    // Closing deletes the window later; forget it now so that it no longer counts as open.
    auto open = std::move(open_);
    open_.clear();
    for (auto& [id, entry] : open)
        if (entry.window) {
            // close() lets the window handle its close first; delete then ends it at once rather
            // than at the deferred deletion, so no window outlives the registry.
            entry.window->close();
            delete entry.window;
        }
}

}  // namespace bms
