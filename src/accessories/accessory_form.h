#pragma once

// Form helpers shared by the accessory windows.

#include <QString>

#include <optional>

class QGridLayout;

namespace bms {

// One settings line of a grid: title, value label ("*"), read button, editor and save
// button, each where a name is given.
struct SettingLine {
    const char* title;
    const char* titleCaption;
    const char* value;
    const char* read = nullptr;
    const char* editor = nullptr;
    const char* save = nullptr;
};

// Appends the line to the grid at `line` (columns: title, value, read, editor, save).
void addSettingLine(QGridLayout* grid, int line, const SettingLine& setting,
                    const char* readCaption = "读取", const char* saveCaption = "保存");

// A whole number typed by the engineer within [low, high]: digits with an optional "-",
// checked for overflow, so a long text never wraps into the range.
std::optional<qint64> integerInRange(const QString& text, qint64 low, qint64 high);

// The number a decoder compares replies with: the text's value, 0 for an empty or
// non-numeric text; none for a number too large to name anything.
std::optional<qint64> chosenNumber(const QString& text);

}  // namespace bms
