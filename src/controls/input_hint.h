#pragma once

// What an edit box or combo box accepts, told in its tool tip in the display language and
// named in the error notice when a check refuses its input. The description is built from the
// same numbers the check uses, so the two cannot say different things.

#include <QString>

#include <limits>

#include "controls/display_language.h"

class QWidget;

namespace bms {

struct AcceptedInput {
    // Digits: exactly `count` digits in `base` (10 or 16), a number within the bounds.
    // DigitsAndLetters: low to high characters, each a digit or an English letter.
    enum class Form : quint8 { Integer, Decimal, Item, Text, Digits, DigitsAndLetters };
    Form form = Form::Integer;
    double low = -std::numeric_limits<double>::infinity();  // -infinity: no lower bound
    double high = std::numeric_limits<double>::infinity();  // +infinity: no upper bound
    bool lowExcluded = false;
    bool highExcluded = false;
    const char* unit = nullptr;      // as the page shows it; nullptr or "": none
    int count = 0;                   // Item: the items to choose from; Digits: how many digits
    const char* encoding = nullptr;  // Text: how the text is sent
    int base = 10;                   // Digits
};

// "Accepts: integer, from 1 to 65535 (both included), unit mV" in `language`.
QString describeAccepted(const AcceptedInput& accepted, Language language);

// Gives `editor` the description in both languages and its tool tip in `language`.
void setInputHint(QWidget* editor, const AcceptedInput& accepted, Language language);
// Every editor under `window` that has a description shows it in `language`.
void applyInputHints(QWidget* window, Language language);
// The line below the error notice's own text: the field's caption and what the editor
// accepts, in `language`; empty when the editor has no description.
QString refusalDetail(const QString& caption, const QWidget* editor, Language language);

}  // namespace bms
