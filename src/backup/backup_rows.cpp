/*
 * Builds the backup's row list from the parameter tables on each call, in table order. backupRow
 * searches that list by value label, and restorable adds the checks a row needs before it can be
 * written back.
 */
#include "backup/backup_rows.h"

namespace bms {

std::vector<const ParameterRow*> backupRows() {
    std::vector<const ParameterRow*> rows;
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table)
            if (row.block->readRequest) rows.push_back(&row);
    return rows;
}

bool restorable(const ParameterRow& row) {
    return row.kept && row.block->readRequest && row.block->writeRequest && row.editor &&
           row.saveButton;
}

const ParameterRow* backupRow(const QString& control) {
    for (const ParameterRow* row : backupRows())
        if (control == QString::fromUtf8(row->valueLabel)) return row;
    return nullptr;
}

}  // namespace bms
