#pragma once

// Switches every caption between Chinese and English: the main window's title and caption
// table, the connect button, the secondary windows and Qt's own texts. Windows opened later
// come up in the current language.

#include <QTranslator>

#include "controls/display_language.h"
#include "controls/window_id.h"

namespace bms {

class ControlIndex;
class FrameLog;
class WindowRegistry;

class LanguageSwitcher {
public:
    LanguageSwitcher(const ControlIndex& main, WindowRegistry& windows, FrameLog& log);

    // What a click on the language's radio button does.
    void apply(Language language);
    LanguageApplier applier() {
        return [this](Language language) { apply(language); };
    }

private:
    void applyToolkitLanguage(Language language);
    void applyToWindow(WindowId id, Language language);

    const ControlIndex& main_;
    WindowRegistry& windows_;
    FrameLog& log_;
    QTranslator toolkit_;
};

}  // namespace bms
