#pragma once

// Second stage of the receive path: hands every received CAN frame to the decoders that own
// its identifier. The routing table (route_table.cpp) is read top to bottom; decoders of a
// secondary window run only while that window exists. The router also collects the six
// summary frames into `summaryComplete`.

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "controls/window_id.h"
#include "core/can_frame.h"

namespace bms {

// Who decodes a family of identifiers.
enum class DecoderSlot : quint8 {
    PackSummary,
    FaultLamps,
    SettingModeAnswer,
    RetryStartAnswer,
    Records,
    PackRatings,
    BicSettings,
    MeasurementCalibration,
    SignalSwitches,
    CellVoltageParams,
    TemperatureParams,
    GbtCharging,
    ThermalStatus,
    CellData,
    BicCalibration,
    FactoryCalibration,
    ThermalModule,
    ParallelUnit,
    Nrf24,
    Environment,
    SwitchControl,
    Location,
    Ems,
    AcMeter,
    Pcs,
    Mppt,
    ChargerModule,
    DataLogger,
    DcMeter,
    Insulation,
    Wifi,
    Count
};

// One row of the routing table: the identifier (or its first `length` characters), the
// window that must exist for the row to apply, and the slot that decodes it.
struct Route {
    const char* id;
    quint8 length;
    WindowId window;
    DecoderSlot slot;
};

// The table, in the order in which its rows are tested.
std::span<const Route> routeTable();

using FrameDecoder = std::function<void(const CanFrame&)>;

class FrameRouter {
public:
    FrameRouter();

    // Decoder of every received frame while the frame monitor is open (its register decoder).
    void setMonitorDecoder(FrameDecoder decoder) { monitorDecoder_ = std::move(decoder); }
    void setDecoder(DecoderSlot slot, FrameDecoder decoder);
    void setWindowTest(std::function<bool(WindowId)> isOpen) { isOpen_ = std::move(isOpen); }

    void route(const CanFrame& frame);

    // Set when 09A10001..09A10004 and at least one of 09A10005/06 have arrived since the last
    // complete set; read and cleared by the status refresh timer.
    bool takeSummaryComplete();
    bool summaryComplete() const { return summaryComplete_; }

private:
    struct PrefixRoute {
        quint32 value;
        quint8 shift;
        int row;
    };

    bool applies(const Route& route) const;

    std::vector<std::pair<quint32, int>> exactRows_;  // sorted by identifier, then row
    std::vector<PrefixRoute> prefixRows_;
    std::array<FrameDecoder, static_cast<int>(DecoderSlot::Count)> decoders_;
    FrameDecoder monitorDecoder_;
    std::function<bool(WindowId)> isOpen_;
    std::array<bool, 6> summaryReceived_{};
    bool summaryComplete_ = false;
};

}  // namespace bms
