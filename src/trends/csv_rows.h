#pragma once

// The rows of a recording: a header naming each column with its unit, then one row per
// sample with the time in ISO 8601 (UTC, milliseconds), the pack summary and the cells of one
// BIC. Numbers use a point whatever the process locale; a value not known yet is empty, and
// a masked cell is written as "masked".

#include <QDateTime>
#include <QString>

#include <optional>

namespace bms {

struct BicCells;
struct PackReading;

QString csvHeader();
QString csvRow(const QDateTime& time, const PackReading& pack,
               const std::optional<BicCells>& cells);

}  // namespace bms
