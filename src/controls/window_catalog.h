#pragma once

// The secondary windows: their names, form titles and default sizes.

#include <QStringView>

#include <optional>
#include <span>

#include "controls/window_id.h"

namespace bms {

struct WindowInfo {
    WindowId id;
    const char* name;   // class and object name, as scripts and snapshots name it
    const char* title;  // form title
    int width;
    int height;
    bool centred;  // placed centred over the main window when opened
};

std::span<const WindowInfo> windowCatalog();
const WindowInfo& windowInfo(WindowId id);
std::optional<WindowId> windowIdByName(QStringView name);

}  // namespace bms
