/*
 * Builds the CSV header and the CSV rows so that each row has the header's columns in the same
 * order. The first eight columns hold the time, the pack summary and the BIC number. Then comes
 * one column per cell up to BicCells::kMaxCells, followed by the list of balancing cells and the
 * summary age. An absent optional always becomes an empty field, so a row never shifts its columns
 * when values are missing.
 */
#include "trends/csv_rows.h"

#include <QStringList>

#include "core/codecs.h"
#include "core/live_telemetry.h"

namespace bms {
namespace {

// Widens any numeric type to double before formatting with the given decimals; an empty optional
// gives an empty field.
template <class T>
QString numberOrEmpty(const std::optional<T>& value, int decimals) {
    return value ? formatDecimal(double(*value), decimals) : QString();
}

// Cell extremes arrive in millivolts and go out in volts with three decimals, e.g. 3456 mV becomes
// 3.456.
QString volts(const std::optional<int>& millivolts) {
    return millivolts ? formatDecimal3(*millivolts / 1000.0) : QString();
}

}  // namespace

QString csvHeader() {
    QStringList columns = {QStringLiteral("time_utc"),       QStringLiteral("pack_voltage_V"),
                           QStringLiteral("pack_current_A"), QStringLiteral("soc_percent"),
                           QStringLiteral("cell_max_V"),     QStringLiteral("cell_min_V"),
                           QStringLiteral("cell_spread_mV"), QStringLiteral("bic")};
    // Column numbers start at 1 to match the cell numbers that csvRow passes to present, masked
    // and balancingOn.
    for (int cell = 1; cell <= BicCells::kMaxCells; ++cell)
        columns << QStringLiteral("cell%1_V").arg(cell);
    columns << QStringLiteral("balancing_cells") << QStringLiteral("pack_summary_age_s");
    return columns.join(u',');
}

QString csvRow(const QDateTime& time, const PackReading& pack, const std::optional<BicCells>& cells,
               std::optional<qint64> summaryAgeMs) {
    // The time is converted to UTC first, so rows do not depend on the time zone of the QDateTime
    // passed in.
    QStringList fields = {time.toUTC().toString(Qt::ISODateWithMs),
                          numberOrEmpty(pack.volts, 3),
                          numberOrEmpty(pack.amperes, 3),
                          numberOrEmpty(pack.socPercent, 1),
                          volts(pack.highestCellMv),
                          volts(pack.lowestCellMv),
                          numberOrEmpty(pack.cellSpreadMv(), 0),
                          cells ? QString::number(cells->bic) : QString()};
    QStringList balancing;
    // The loop runs kMaxCells times even without cells, so the row keeps the header's column
    // count; millivolts is indexed from zero, hence cell - 1.
    for (int cell = 1; cell <= BicCells::kMaxCells; ++cell) {
        if (!cells || !cells->present(cell))
            fields << QString();
        else if (cells->masked(cell))
            fields << QStringLiteral("masked");
        else
            fields << formatDecimal3(cells->millivolts[std::size_t(cell - 1)] / 1000.0);
        if (cells && cells->balancingOn(cell)) balancing << QString::number(cell);
    }
    // The balancing cells by number, "3 7": one field whatever the count.
    fields << balancing.join(u' ');
    // The age goes out in seconds with one decimal, e.g. 2300 ms becomes 2.3.
    fields << (summaryAgeMs ? formatDecimal(*summaryAgeMs / 1000.0, 1) : QString());
    return fields.join(u',');
}

}  // namespace bms
