// Every table of parameter rows, for the engine and the checks of the tables.

#include "params/parameter_row.h"

namespace bms {

std::span<const std::span<const ParameterRow>> allParameterTables() {
    static const std::span<const ParameterRow> tables[] = {
        cellVoltageRows(), temperatureRows(), bicChainRows(),    packRows(),
        batteryTypeRows(), signalRows(),      calibrationRows(), chargingRows(),
    };
    return tables;
}

}  // namespace bms
