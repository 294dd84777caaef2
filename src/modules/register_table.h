#pragma once

// A module window as a table of registers: each row names the register (channel, block,
// address, value kind), the controls that read, write and show it, the check its input must
// pass and how its value is shown. The register engine reads and writes every row.

#include <span>

#include "modules/input_rule.h"
#include "modules/register_format.h"
#include "modules/register_frame.h"

namespace bms {

// A pair of identifiers a window talks on: requests go to `request`, answers come on `reply`.
// With `byModule` the last hex digit of both is the selected module number.
struct RegisterChannel {
    const char* request;
    const char* reply;
    bool byModule = false;
    // When set, only replies with this operation byte count (a module that answers readings
    // with one fixed operation byte).
    const char* replyOperation = nullptr;
};

// What an acknowledgement (write bit set in the reply) does to the row.
enum class AckReply : quint8 {
    ShowDone,  // "Done" in the value label
    Ignore,    // nothing
    AsValue,   // the bit is not looked at: decoded as a value
};

// Refresh flash on a value label: form A turns white into light grey and any other colour
// into white; form B turns light grey into white and any other colour into light grey.
enum class Flash : quint8 { None, FormA, FormB };

struct RegisterRow {
    const char* valueLabel;  // null for a value no label shows
    const char* readButton = nullptr;
    const char* saveButton = nullptr;
    const char* editor = nullptr;  // edit box, or combo box for a selection
    quint8 channel = 0;            // index into the window's channels
    quint8 block = 0;
    quint32 address = 0;
    ValueKind kind = ValueKind::Byte;
    ReadForm read = ReadForm::Plain;
    InputRule rule = {};
    DisplayFormat format = {};
    AckReply ack = AckReply::ShowDone;
    Flash flash = Flash::None;
    int tag = 0;  // passed to the window's reply hook, 0 for rows without one

    // The form around the controls, for windows that lay rows out as a grid: title label,
    // unit label and the editor's first text (combo boxes take `items`).
    const char* title = nullptr;
    const char* titleCaption = "";
    const char* unit = nullptr;
    const char* unitCaption = "";
    const char* editorText = "";
    std::span<const char* const> items = {};
};

}  // namespace bms
