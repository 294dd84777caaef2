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
    // The caption of a value label that starts with a text: rewritten only while it still shows
    // that text in the other language, so that a switch never hides a value.
    static constexpr int kUntilValue = -2;
    static constexpr int kToolTip = -3;  // the control's tool tip

    const char* control;
    // kCaption, kTitle, or item n (counted from 1) of the control: a tab control's page name,
    // a combo box's entry
    int target;
    const char* chinese;
    const char* english;
};

using CaptionTable = std::vector<CaptionEntry>;

// The targets by their short names, for the caption tables' rows.
namespace caption_target {
inline constexpr int kCaption = CaptionEntry::kCaption;
inline constexpr int kTitle = CaptionEntry::kTitle;
}  // namespace caption_target

// Adds one caption shared by many controls (their own captions, or the `target` of each).
void addSharedCaption(CaptionTable& table, const char* chinese, const char* english,
                      std::initializer_list<const char*> controls,
                      int target = CaptionEntry::kCaption);

// Writes the column of `language` into the controls of the window that `controls` indexes.
// A control's own caption is a label's, button's or group box's caption, or the text of a
// read-only multi-line box.
void applyCaptions(const ControlIndex& controls, const CaptionTable& table, Language language);

}  // namespace bms
