#pragma once

// What a window and a row of it are called in a language, whether or not the window is open:
// a record made in one language is shown in the language of the moment.

#include <QString>

#include <functional>

#include "controls/display_language.h"

namespace bms {

struct CaptionLookup {
    // The title of the window with this object name; the name itself when it is not known.
    std::function<QString(const QString& window, Language)> title;
    // `caption`, one of the window's captions in either language, in `language`; as it is when
    // the window has no such caption.
    std::function<QString(const QString& window, const QString& caption, Language)> caption;
};

}  // namespace bms
