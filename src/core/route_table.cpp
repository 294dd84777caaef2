// Which decoder owns which received identifier. Rows are tested top to bottom; every row that
// matches is applied (an identifier starting 09A2104 reaches both the EMS and the PCS window).
// A length of 8 is an exact identifier, a shorter one a prefix.

#include "core/frame_router.h"

namespace bms {
namespace {

using enum DecoderSlot;
// Rows tied to no window carry WindowId::None, written Always in this table. The rows further down
// name the secondary window they belong to.
constexpr WindowId Always = WindowId::None;

// Each row gives the identifier text, how many leading characters are compared, a window and the
// decoder slot. In every row here the length equals the text's character count. Repeated
// identifiers feed several decoders: 09A10005 reaches PackSummary and FaultLamps, and 09A1001F
// both answer slots. A prefix row covers every identifier sharing it. "09A2104" with length 7
// matches 09A21040 to 09A2104F, so 09A21045 reaches Ems before Pcs because the Ems row comes
// first. The six-character rows "09A0FB" and "09A1FB" each cover 256 identifiers.
constexpr Route kRoutes[] = {
    // Summary frames answering the status poll; 09A10005 also carries the fault bits.
    {"09A10001", 8, Always, PackSummary},
    {"09A10002", 8, Always, PackSummary},
    {"09A10003", 8, Always, PackSummary},
    {"09A10004", 8, Always, PackSummary},
    {"09A10005", 8, Always, PackSummary},
    {"09A10005", 8, Always, FaultLamps},
    {"09A10006", 8, Always, PackSummary},
    // Main-window answers.
    {"09A10013", 8, Always, PackSummary},
    {"09A1001F", 8, Always, SettingModeAnswer},
    {"09A1001F", 8, Always, RetryStartAnswer},
    {"09A10021", 8, Always, PackSummary},
    {"09A10023", 8, Always, Records},
    {"09A10025", 8, Always, Records},
    {"09A10027", 8, Always, Records},
    {"09A10029", 8, Always, Records},
    {"09A1002B", 8, Always, Records},
    {"09A1002D", 8, Always, Records},
    {"09A1002F", 8, Always, Records},
    {"09A10031", 8, Always, Records},
    {"09A10033", 8, Always, Records},
    {"09A10035", 8, Always, Records},
    {"09A10037", 8, Always, Records},
    {"09A10039", 8, Always, Records},
    {"09A1003B", 8, Always, Records},
    {"09A1003D", 8, Always, Records},
    {"09A1003F", 8, Always, Records},
    {"09A10041", 8, Always, Records},
    {"09A10043", 8, Always, PackSummary},
    {"09A10045", 8, Always, PackSummary},
    {"09A10047", 8, Always, PackRatings},
    {"09A10101", 8, Always, BicSettings},
    {"09A10103", 8, Always, BicSettings},
    {"09A10105", 8, Always, BicSettings},
    {"09A10107", 8, Always, BicSettings},
    {"09A10119", 8, Always, MeasurementCalibration},
    {"09A1011B", 8, Always, MeasurementCalibration},
    {"09A1011D", 8, Always, MeasurementCalibration},
    {"09A1011F", 8, Always, MeasurementCalibration},
    {"09A10121", 8, Always, MeasurementCalibration},
    {"09A10123", 8, Always, MeasurementCalibration},
    {"09A1012D", 8, Always, PackRatings},
    {"09A1012F", 8, Always, PackRatings},
    {"09A10131", 8, Always, PackRatings},
    {"09A10133", 8, Always, PackRatings},
    {"09A10161", 8, Always, SignalSwitches},
    {"09A10163", 8, Always, SignalSwitches},
    {"09A10175", 8, Always, CellVoltageParams},
    {"09A10177", 8, Always, CellVoltageParams},
    {"09A10179", 8, Always, CellVoltageParams},
    {"09A1017B", 8, Always, CellVoltageParams},
    {"09A10181", 8, Always, CellVoltageParams},
    {"09A10183", 8, Always, CellVoltageParams},
    {"09A10191", 8, Always, TemperatureParams},
    {"09A10193", 8, Always, TemperatureParams},
    // Cell data of one BIC: 09A11 + message (1-7) + BIC number; the decoder checks that it
    // is the BIC being viewed and that cell reading is on.
    {"09A11", 5, Always, CellData},
    {"09A121", 6, Always, BicSettings},
    {"09A123", 6, Always, BicSettings},
    {"09A125", 6, Always, BicSettings},
    {"09A12D", 6, WindowId::BicCalibration, BicCalibration},
    {"09A12F", 6, WindowId::BicCalibration, BicCalibration},
    {"09A130", 6, WindowId::FactoryCalibration, FactoryCalibration},
    {"09A1FA0F", 8, Always, GbtCharging},
    {"09A1FA11", 8, Always, GbtCharging},
    {"09A1FA13", 8, Always, GbtCharging},
    {"09A1FA15", 8, Always, GbtCharging},
    {"09A1FA17", 8, Always, GbtCharging},
    {"09A1FA21", 8, Always, GbtCharging},
    {"09A1FA23", 8, Always, GbtCharging},
    {"09A1FA25", 8, Always, GbtCharging},
    {"09A1FA27", 8, Always, GbtCharging},
    {"09A1FA31", 8, Always, GbtCharging},
    {"09A1FA33", 8, Always, GbtCharging},
    {"09A1FA35", 8, Always, GbtCharging},
    {"09A1FA37", 8, Always, GbtCharging},
    {"09A1FA39", 8, Always, GbtCharging},
    {"09A1FA19", 8, Always, MeasurementCalibration},
    {"09A1FA1B", 8, Always, MeasurementCalibration},
    {"09A1FA1D", 8, Always, MeasurementCalibration},
    {"09A1FA1F", 8, Always, MeasurementCalibration},
    {"09A1FE0F", 8, Always, ThermalStatus},
    // Secondary windows.
    {"09A1FE11", 8, WindowId::ThermalModule, ThermalModule},
    {"09A1FE13", 8, WindowId::ThermalModule, ThermalModule},
    {"09A1FFF", 7, WindowId::ParallelUnit, ParallelUnit},
    {"09A2000F", 8, WindowId::Nrf24, Nrf24},
    {"09A20015", 8, WindowId::Environment, Environment},
    {"09A20011", 8, WindowId::SwitchControl, SwitchControl},
    {"09A20017", 8, WindowId::Location, Location},
    {"09A2101", 7, WindowId::Ems, Ems},
    {"09A2104", 7, WindowId::Ems, Ems},
    {"09A2102", 7, WindowId::AcMeter, AcMeter},
    {"09A2103", 7, WindowId::AcMeter, AcMeter},
    {"09A2105", 7, WindowId::Pcs, Pcs},
    {"09A2104", 7, WindowId::Pcs, Pcs},
    {"09A2107", 7, WindowId::Mppt, Mppt},
    {"09A210B", 7, WindowId::ChargerModule, ChargerModule},
    {"09A2110", 7, WindowId::DataLogger, DataLogger},
    {"09A210C", 7, WindowId::DcMeter, DcMeter},
    {"09A210D", 7, WindowId::DcMeter, DcMeter},
    {"09A0FB", 6, WindowId::Insulation, Insulation},
    {"09A1FB", 6, WindowId::Insulation, Insulation},
    {"20000001", 8, WindowId::Wifi, Wifi},
};

}  // namespace

// The span views the constant array, which lives for the whole program, so callers may keep it.
// Rows keep their written order, which decides which decoder runs first.
std::span<const Route> routeTable() {
    return kRoutes;
}

}  // namespace bms
