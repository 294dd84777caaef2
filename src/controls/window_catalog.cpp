/*
 * Holds one row per secondary window, with its id, object name, form title, default size and
 * whether it opens centred, and looks rows up in both directions. windowInfo goes from an id to
 * its row and windowIdByName from a name to an id. Both scan the table in order, so the first row
 * with a given id or name wins.
 */
#include "controls/window_catalog.h"

#include <QString>

namespace bms {
namespace {

using enum WindowId;

// WindowId::None has no row here, so it cannot be looked up; every other id needs a row before its
// window can be created.
constexpr WindowInfo kWindows[] = {
    {FrameMonitor, "FrameMonitorWindow", "Debug message", 1024, 500, false},
    {ErrorNotice, "ErrorNoticeWindow", "出现了错误", 380, 200, true},
    {Location, "LocationWindow", "定位信息", 423, 178, false},
    {SwitchControl, "SwitchControlWindow", "开关量控制", 612, 380, false},
    {Environment, "EnvironmentWindow", "BMS系统环境湿度监测数据", 517, 430, false},
    {Nrf24, "Nrf24Window", "设置24L01无线通信", 654, 498, false},
    {ChargerModule, "ChargerModuleWindow", "充电模块设置窗口", 578, 444, false},
    {AcMeter, "AcMeterWindow", "交流电能表信息", 643, 600, false},
    {Pcs, "PcsWindow", "PCS设置窗口", 640, 480, false},
    {Mppt, "MpptWindow", "MPPT设置窗口", 578, 444, false},
    {Ems, "EmsWindow", "EMS设置窗口", 854, 633, false},
    {ParallelUnit, "ParallelUnitWindow", "储能系统并机模块设定", 578, 376, false},
    {DcMeter, "DcMeterWindow", "直流电能表信息", 670, 550, false},
    {DataLogger, "DataLoggerWindow", "数据记录器设置", 492, 307, false},
    {Wifi, "WifiWindow", "WIFI设置窗口", 636, 317, false},
    {ThermalModule, "ThermalModuleWindow", "制冷和加热控制模块设定", 741, 315, false},
    {Insulation, "InsulationWindow", "绝缘监测模块调试", 563, 430, false},
    {FactoryCalibration, "FactoryCalibrationWindow", "出厂参数标定", 461, 501, true},
    {BicCalibration, "BicCalibrationWindow", "BIC校准", 382, 270, true},
    {Trends, "TrendsWindow", "趋势图", 900, 640, false},
    {CellChart, "CellChartWindow", "单体电压图", 560, 380, false},
    {ParameterBackup, "ParameterBackupWindow", "参数备份与恢复", 900, 600, false},
    {ChangeJournal, "ChangeJournalWindow", "修改记录", 900, 500, false},
};

}  // namespace

std::span<const WindowInfo> windowCatalog() {
    return kWindows;
}

const WindowInfo& windowInfo(WindowId id) {
    for (const WindowInfo& info : kWindows)
        if (info.id == id) return info;
    // An id without a row stops the program with a fatal message instead of returning a row;
    // callers such as the registry's create rely on always getting one.
    qFatal("no window with id %d", int(id));
}

std::optional<WindowId> windowIdByName(QStringView name) {
    for (const WindowInfo& info : kWindows)
        if (name == QLatin1StringView(info.name)) return info.id;
    // The comparison is case-sensitive: "pcswindow" finds no id, only "PcsWindow" does.
    return std::nullopt;
}

}  // namespace bms
