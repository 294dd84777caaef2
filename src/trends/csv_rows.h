#pragma once

// The rows of a recording: a header naming each column with its unit, then one row per
// sample with the time in ISO 8601 (UTC, milliseconds), the pack summary, the cells of one
// BIC and, last, how old the pack summary is. Numbers use a point whatever the process
// locale; a value not known (or not new, as the recorder decides) is empty, and a masked cell
// is written as "masked".

#include <QDateTime>
#include <QString>

#include <optional>

namespace bms {

struct BicCells;
struct PackReading;

QString csvHeader();
// `summaryAgeMs`: since the pack summary last arrived; nothing while none is known.
QString csvRow(const QDateTime& time, const PackReading& pack, const std::optional<BicCells>& cells,
               std::optional<qint64> summaryAgeMs);

}  // namespace bms
