// Every table of parameter rows, for the engine and the checks of the tables.

#include <array>

#include "params/parameter_row.h"

namespace bms {

std::span<const std::span<const ParameterRow>> allParameterTables() {
    static const std::array<std::span<const ParameterRow>, 6> tables = {
        cellVoltageRows(), temperatureRows(), bicChainRows(),
        packRows(),        batteryTypeRows(), signalRows(),
    };
    return tables;
}

}  // namespace bms
