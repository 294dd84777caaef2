#pragma once

// Where the user settings live in the main window: the connection controls and the language
// radio buttons. The password box is not part of it: the password has its own store.

#include "controls/display_language.h"
#include "core/user_settings.h"

namespace bms {

class ControlIndex;
class RequestTracker;

// The settings as the controls show them now (no clear password).
UserSettings settingsFromControls(const ControlIndex& main);

// Fills the controls; the language is applied as a click on its radio button would. Item
// indexes outside a combo box's items are clamped to them. On systems whose serial ports are
// not numbered COMn, a stored port name wins over the index: it selects the item of that name
// or, in an editable list without it, becomes the typed text.
void applySettingsToControls(const UserSettings& settings, const ControlIndex& main,
                             const LanguageApplier& applyLanguage);

// Keeps the tracker's deadline and verification as the controls `answerDeadlineEdit` and
// `verifyAfterSaveCheckBox` set them; the edit box shows the deadline in effect once the
// engineer leaves it.
void followRequestSettings(const ControlIndex& main, RequestTracker& tracker);

}  // namespace bms
