#pragma once

// One parameter stored in the BMC, as data: the controls that show and edit it, the frames
// that read and write it, the check its input must pass and how its value sits in the frames.
// One engine (parameter_engine.h) serves every row of every parameter page.
//
// Requests to the BMC are even and answered on the request with 09A0 changed to 09A1 plus 1.
// A block is read with request R and written with R + 2. In a selector block, byte 0 of every
// request and answer names the row; a single-parameter block holds one row.

#include <QtGlobal>

#include <cstdint>
#include <span>

namespace bms {

// A block of parameters and the identifiers that reach it.
struct ParameterBlock {
    const char* readRequest;  // nullptr: the block cannot be read (a command)
    const char* readAnswer;
    const char* writeRequest;  // nullptr: read only
    const char* writeAnswer;
    bool selectors;  // byte 0 of requests and answers names the row
};

// How a value is typed, carried and shown.
enum class ValueCoding : quint8 {
    UnsignedByte,   // 2 hex digits of an integer, shown in decimal
    SignedByte,     // 2 hex digits of the two's complement, shown with its sign
    Unsigned16,     // 4 hex digits of an integer, shown in decimal
    Single,         // IEEE single in data word 2, shown with a fixed number of decimals
    SingleInWord1,  // IEEE single in data word 1 (read only), shown with fixed decimals
    Unsigned32,     // 8 hex digits in data word 2 (read only), shown in decimal
    Tenths16,       // 4 hex digits of ten times a decimal number, rounded half away from zero
    ComboIndex,     // 2 hex digits of the selected item's index, shown as that item's text
    ItemText,       // the selected item's own text, shown as received
};

// What the editor's content must be before anything is sent. Integer and decimal rows also
// test the value against the row's range, and every value must fit its field.
enum class InputCheck : quint8 {
    None,
    SignedInteger,
    UnsignedInteger,
    PositiveInteger,
    Decimal,
    ItemSelected,
};

// How an answer's value is shown when not as its coding says.
enum class ValueDisplay : quint8 {
    ByCoding,
    SignedByte,   // two hex digits shown with their sign, however the value is written
    Words,        // the value's index picks one of `words`; any other value shows `otherWord`
    ValidSingle,  // the single in word 2 when byte 1 is "01" (valid), `otherWord` otherwise
};

// Inclusive bounds of an integer row; for a decimal row `low` may be exclusive. Decimal
// comparisons allow 0.0000001 either way.
struct ValueRange {
    double low;
    double high;
    bool lowExclusive = false;
};

// Where a row sits on its page, for the layout and the caption tables.
struct RowPlacement {
    const char* group;  // group box name
    const char* tag;    // the row's reference ("V1", "P3"), no control of its own
    const char* captionLabel;
    const char* caption;  // the Chinese caption
    const char* unit;     // nullptr: no unit
    const char* saveCaption = "保存";
};

struct ParameterRow {
    const ParameterBlock* block;
    const char* selector;  // two upper-case hex digits; nullptr in a single-parameter block
    const char* valueLabel;
    const char* editor;  // edit box or combo box; nullptr when there is none
    const char* readButton;
    const char* saveButton;
    ValueCoding coding;
    InputCheck check;
    ValueRange range;
    int decimals = 0;  // Single rows
    RowPlacement place = {};
    std::span<const char* const> items = {};  // a combo box's items, the first selected
    ValueDisplay display = ValueDisplay::ByCoding;
    std::span<const char* const> words = {};
    const char* otherWord = nullptr;
    // The BMC keeps the value until it is written again, so a backup may put it back. False
    // for a value that holds only for the charge in progress.
    bool kept = true;
};

// The value labels of a row: "*" at start, "Wait" while asked, "Done" once acknowledged.
inline constexpr const char* kDoneText = "Done";
inline constexpr const char* kErrorText = "Error";

// All rows of the pages built on the engine, page by page.
std::span<const ParameterRow> cellVoltageRows();  // "单体电压"
std::span<const ParameterRow> temperatureRows();  // "温度"
std::span<const ParameterRow> bicChainRows();     // "BIC", page "所有BIC"
std::span<const ParameterRow> packRows();         // "整组设置"
std::span<const ParameterRow> batteryTypeRows();  // "特性"
std::span<const ParameterRow> signalRows();       // "信号"
// Page "GB/T直流充电": the charging module's settings, the charger's values and the module's
// own readings.
std::span<const ParameterRow> chargingRows();
// The measuring ranges and current-sensor zero points of "功率表" and of the DC charging port.
std::span<const ParameterRow> calibrationRows();

// Every table above, for the engine and the checks of the tables.
std::span<const std::span<const ParameterRow>> allParameterTables();

// The largest value that the field of a coding holds, and the smallest.
double fieldMaximum(ValueCoding coding);
double fieldMinimum(ValueCoding coding);

}  // namespace bms
