#pragma once

// The way back from a value label to an editor: what the engineer would type or pick to save
// the value that a row's label shows. A value the row's editor cannot express (a word that is
// none of its items) gives a combo box with nothing selected, which the row's check refuses.

#include <QString>

#include "params/parameter_coding.h"
#include "params/parameter_row.h"

namespace bms {

EditorContent editorContentShowing(const ParameterRow& row, const QString& shown);

}  // namespace bms
