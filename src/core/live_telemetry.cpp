/*
 * Each setter stores decoded values in the pack reading and emits its signal, except setFaultBits,
 * which emits none. setViewedCells also files each complete BIC reading, stamped by the
 * replaceable clock.
 */
#include "core/live_telemetry.h"

namespace bms {

std::optional<int> PackReading::cellSpreadMv() const {
    if (!highestCellMv || !lowestCellMv) return std::nullopt;
    return *highestCellMv - *lowestCellMv;
}

void LiveTelemetry::setPackPower(double volts, double amperes) {
    pack_.volts = volts;
    pack_.amperes = amperes;
    emit packPowerChanged();
}

void LiveTelemetry::setCellExtremes(double socPercent, int highestCellMv, int lowestCellMv) {
    pack_.socPercent = socPercent;
    pack_.highestCellMv = highestCellMv;
    pack_.lowestCellMv = lowestCellMv;
    emit cellExtremesChanged();
}

void LiveTelemetry::setFaultBits(quint8 faults, quint8 warnings) {
    pack_.faultBits = faults;
    pack_.warningBits = warnings;
}

void LiveTelemetry::setViewedCells(const std::optional<BicCells>& cells) {
    viewed_ = cells;
    // Only complete readings are filed, so latestCells holds no value left from a BIC shown
    // before.
    if (cells && cells->complete) {
        latest_[cells->bic] = *cells;
        latestAtMs_[cells->bic] = nowMs_();
    }
    emit viewedCellsChanged();
}

}  // namespace bms
