#pragma once

// The texts the tool writes at run time (decoded states, command texts, progress and log
// lines, message boxes) where its windows give only one language: one table holds each with
// its other language. The state words "*", "Wait", "Done" and "Error" read the same in both
// languages and are not in it; texts given in both languages are picked where they are shown.

#include <QString>

#include <span>

#include "controls/display_language.h"

namespace bms {

class ControlIndex;

// `text` in `language`: a text of the table in the other language comes back translated; any
// other text (a number, a name as the device sent it, a text already in `language`) comes back
// as it is. Texts with "%1" placeholders are translated before their arguments are filled in.
QString translated(const QString& text, Language language);
QString translated(const char* text, Language language);
// The same in the display language of the main window `main`.
QString translated(const QString& text, const ControlIndex& main);
QString translated(const char* text, const ControlIndex& main);

struct RunTimeText {
    const char* chinese;
    const char* english;
};
// Every row, for the checks of the table itself.
std::span<const RunTimeText> runTimeTexts();

}  // namespace bms
