#pragma once

// The secondary windows. Each exists at most once; the routing of received frames and the
// language switch address it through this id.

#include <QtGlobal>

namespace bms {

enum class WindowId : quint8 {
    None,
    FrameMonitor,
    ErrorNotice,
    Location,
    SwitchControl,
    Environment,
    Nrf24,
    ChargerModule,
    AcMeter,
    Pcs,
    Mppt,
    Ems,
    ParallelUnit,
    DcMeter,
    DataLogger,
    Wifi,
    ThermalModule,
    Insulation,
    FactoryCalibration,
    BicCalibration,
    Trends,
    CellChart,
    ParameterBackup,
    ChangeJournal,
};

}  // namespace bms
