#pragma once

// The check that every caption follows the display language. It reads every text a window
// shows from the widgets themselves: the window title, labels, buttons, group box titles, tab
// names, combo box entries, edit boxes and their placeholders, multi-line boxes, table headers
// and cells, chart titles and tool tips. Hidden controls count too: a control that shows only
// in some state is checked all the same.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "controls/window_id.h"

class QWidget;

namespace bms::test {

// A window the check covers: one of the catalog, or the main window (no id).
struct CheckedWindow {
    std::optional<WindowId> id;
    const char* name() const;  // as the catalog names it, or "MainWindow"
};
std::vector<CheckedWindow> everyCheckedWindow();
void PrintTo(const CheckedWindow& window, std::ostream* out);

struct ShownCaption {
    QString control;  // the object name; for an unnamed widget its class and a named ancestor
    QString text;
};

QList<ShownCaption> shownCaptions(QWidget* window);

// A character of the Chinese script or of Chinese typography (ideographs, their punctuation
// and the full-width forms).
bool hasChineseCharacter(const QString& text);

// A caption that may show Chinese in English, with the reason.
struct CaptionException {
    const char* window;
    const char* control;
    bool fromDevice;  // a value a device sends, there only once the device has answered
    const char* reason;
};

struct ChineseCaptions {
    QStringList offenders;                      // "control: text"
    std::set<const CaptionException*> excused;  // the exceptions that matched
};

// The captions of `window` (named `windowName` in the catalog, or "MainWindow") that show a
// Chinese character, the reviewed exceptions set apart.
ChineseCaptions findChineseCaptions(QWidget* window, const char* windowName);

// The exceptions of one window; `fromDevice` picks those a device's values bring.
QList<const CaptionException*> captionExceptions(const char* windowName, bool fromDevice);

}  // namespace bms::test
