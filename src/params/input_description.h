#pragma once

// What a parameter editor accepts, taken from the check its save runs: the check's form, the
// row's range and the field the value travels in.

#include <QString>

#include "controls/input_hint.h"
#include "params/parameter_row.h"

class QWidget;

namespace bms {

class ControlIndex;

AcceptedInput acceptedInput(InputCheck check, const ValueRange& range, ValueCoding coding,
                            const char* unit = nullptr);
AcceptedInput acceptedInput(const ParameterRow& row);

// Describes `editor` in the display language of `window` and raises the error with the
// field's caption (the text the label `captionLabel` shows) and what the editor accepts.
void describeEditor(const ControlIndex& window, QWidget* editor, const AcceptedInput& accepted);
QString refusalOf(const ControlIndex& window, const char* captionLabel, const QWidget* editor);

}  // namespace bms
