#pragma once

// The controls of parameter rows, laid out: one line per row in a grid of the columns tag,
// caption, value, unit, Read, editor, Save, so that the rows of a group line up.

#include <span>

#include "params/parameter_row.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace bms {

// The value label, buttons and edit box of a row, in the sizes all rows share. The value label
// keeps room for a number and for each of `words`.
QLabel* valueLabel(const char* name, std::span<const char* const> words = {});
QPushButton* rowButton(const char* name, const char* caption);
QLineEdit* rowEdit(const char* name);

// Adds the controls of one row as line `line` of `grid`.
void addParameterRow(QGridLayout* grid, int line, const ParameterRow& row);
// A row without frames: its controls stand, disabled, with a hint that it is not available.
void addUnavailableRow(QGridLayout* grid, int line, const char* tag, const char* captionLabel,
                       const char* caption, const char* value, const char* read, const char* edit,
                       const char* save);
// A group box holding the rows of `rows` that belong to it, in table order.
QGroupBox* parameterGroup(const char* name, const char* caption,
                          std::span<const ParameterRow> rows);
// A grid with the column stretch of parameter rows.
QGridLayout* parameterGrid(QWidget* parent);
// A page's content in a scroll area, so that a page is never cut off in a small window.
QWidget* scrolledPage(QWidget* content);
// Fills page `index` of `tabs` with `content`, scrolled, from edge to edge.
void fillScrolled(QTabWidget* tabs, int index, QWidget* content);

// The columns of a row's line in a parameter page's grid.
namespace grid_column {
enum Column { Tag, Caption, Value, Unit, Read, Editor, Save };
}  // namespace grid_column

}  // namespace bms
