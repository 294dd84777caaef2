#pragma once

// The frames of a parameter row, without controls: the words of a read, the words of a save
// built from the editor's content once it has passed the row's check, and what an answer
// shows. The value that passed the range test is the value encoded: the text is parsed once.

#include <QString>

#include <optional>

#include "core/can_frame.h"
#include "params/parameter_row.h"

namespace bms {

struct FrameWords {
    QString word1;
    QString word2;
    friend bool operator==(const FrameWords&, const FrameWords&) = default;
};

// What an editor holds: an edit box's text, or a combo box's selected index and its text.
struct EditorContent {
    QString text;
    int index = -1;  // combo boxes: -1 when nothing is selected
};

// The value of an integer input that passes `check`, lies in `range` and fits the field of
// `coding`; parsed with overflow checks, so "4294967297" is refused rather than read as 1.
std::optional<std::int64_t> checkedInteger(InputCheck check, const ValueRange& range,
                                           ValueCoding coding, const QString& text);

FrameWords readWords(const ParameterRow& row);
// None when the content fails the row's check or does not fit the row's field.
std::optional<FrameWords> saveWords(const ParameterRow& row, const EditorContent& content);

// Whether an answer of the row's block is for this row: the selector in byte 0 matches.
bool addressesRow(const ParameterRow& row, const CanFrame& frame);
// The text a value answer shows; none when it carries no value the row knows (a combo index
// that names none of its items).
std::optional<QString> shownValue(const ParameterRow& row, const CanFrame& frame);
// The value of an answer as exactly as its field holds it: the shown value, unless the row
// shows a single with fewer decimals than it holds; then the shortest decimal text that reads
// as the same single ("380.26" where the row shows 380.3).
std::optional<QString> exactValue(const ParameterRow& row, const CanFrame& frame);
// The raw value field of an answer (hex digits).
QLatin1StringView valueField(const ParameterRow& row, const CanFrame& frame);
// Whether a write acknowledgement carries "AA" for this row; only called when
// addressesRow() holds.
bool acknowledged(const ParameterRow& row, const CanFrame& frame);

}  // namespace bms
