#pragma once

// The rows of the factory calibration window that write the BMC's identity and life counters:
// what each row sends after the factory prefix, how its typed texts become the two data words,
// and which reply acknowledges it.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

#include "controls/input_hint.h"

namespace bms::factory {

enum class RowKind : quint8 {
    BmcNumber,  // three groups of exactly three digits, joined
    Counter,    // a whole number of 32 bits
    Energy,     // a whole part of 32 bits and a single-precision fraction 0 <= f < 1
};

struct CalibrationRow {
    const char* title;
    const char* titleCaption;
    const char* edits[3];    // the row's edit boxes, unused ones nullptr
    const char* initial[3];  // their initial texts
    const char* responseLabel;
    const char* button;
    const char* suffix;  // the two hex digits after the prefix
    char replyDigit;     // the eighth character of the acknowledging identifier
    RowKind kind;

    int editCount() const { return edits[2] ? 3 : edits[1] ? 2 : 1; }
};

std::span<const CalibrationRow> calibrationRows();

struct FactoryWords {
    QString word1;
    QString word2;
    friend bool operator==(const FactoryWords&, const FactoryWords&) = default;
};

// The data words for the row's typed texts, in the order of its edit boxes; none when a text
// fails the row's check, so that nothing is sent.
std::optional<FactoryWords> encodeRow(RowKind kind, const QStringList& texts);

// Whether `text` passes the check of the row's edit box `edit` (0 is the first), and what that
// check accepts; encodeRow runs the same checks.
bool editAccepts(RowKind kind, int edit, const QString& text);
AcceptedInput acceptedInput(RowKind kind, int edit);

// The row that a reply on `id` acknowledges (by its eighth character), or nullptr.
const CalibrationRow* repliedRow(QLatin1StringView id);

}  // namespace bms::factory
