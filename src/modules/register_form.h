#pragma once

// Lays out register rows as a grid: title, value label ("*"), unit, "Read" button, editor and
// "Save" button, each where the row has one.

#include <span>

#include "modules/register_table.h"

class QGridLayout;
class QGroupBox;

namespace bms {

enum RegisterColumn { TitleColumn, ValueColumn, UnitColumn, ReadColumn, EditorColumn, SaveColumn };

// Appends one line to the grid and returns the next free line.
int addRegisterRow(QGridLayout* grid, int line, const RegisterRow& row);

// A group box holding the rows whose value labels are listed, in that order, in a grid.
QGroupBox* registerGroup(const char* name, const char* caption, std::span<const RegisterRow> rows,
                         std::initializer_list<const char*> valueLabels);

// Every row with a title, in table order, as one grid.
QWidget* registerRows(std::span<const RegisterRow> rows);

}  // namespace bms
