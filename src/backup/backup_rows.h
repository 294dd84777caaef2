#pragma once

// The rows a backup covers: every row of the parameter tables that can be read, named by its
// value label. Of these, only the rows the BMC keeps and a user can save are written back.

#include <QString>

#include <vector>

#include "params/parameter_row.h"

namespace bms {

std::vector<const ParameterRow*> backupRows();
bool restorable(const ParameterRow& row);
// The row whose value label has this name; nullptr when no row of the backup has it.
const ParameterRow* backupRow(const QString& control);

}  // namespace bms
