#pragma once

// Caption tables: for each control whose caption follows the display language, its Chinese
// and its English text. Applying a table writes one column into the window's controls.

#include <initializer_list>
#include <vector>

#include "controls/display_language.h"

namespace bms {

class ControlIndex;

struct CaptionEntry {
    static constexpr int kCaption = 0;  // the control's own caption
    static constexpr int kTitle = -1;   // the window's title (control is ignored)

    const char* control;
    int target;  // kCaption, kTitle, or page n (counted from 1) of a tab control
    const char* chinese;
    const char* english;
};

using CaptionTable = std::vector<CaptionEntry>;

// Adds one caption shared by many controls.
void addSharedCaption(CaptionTable& table, const char* chinese, const char* english,
                      std::initializer_list<const char*> controls);

// Writes the column of `language` into the controls of the window that `controls` indexes.
void applyCaptions(const ControlIndex& controls, const CaptionTable& table, Language language);

}  // namespace bms
