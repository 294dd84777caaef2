/*
 * Keeps the heating and cooling module's last reported status and drives four lamps from it
 * through three periodic calls. decode stores the fault, cooling and heating bits and zeroes the
 * age, and secondPassed ages it. refreshMessageLamp turns each report into a single green refresh.
 * blink flashes each active output only while the age is under kFreshSeconds.
 */
#include "monitor/thermal_status.h"

#include <QLabel>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "core/can_frame.h"

namespace bms {
namespace {

// A report older than this many seconds no longer lights the outputs.
constexpr int kFreshSeconds = 15;
constexpr quint32 kBlue = 16746496;

enum StatusBit : int { Fault = 0x01, Cooling = 0x02, Heating = 0x04 };

// An active lamp alternates between white and its colour on every blink; an idle one shows
// its idle colour.
void blinkLamp(QLabel* lamp, bool active, quint32 activeColour, quint32 idleColour) {
    if (!active) {
        setBackground(lamp, idleColour);
        return;
    }
    // The lamp's own colour serves as the blink phase: each call flips it between white and the
    // active colour.
    const bool white = colourOf(lamp, ColourRole::Background) == colour::White;
    setBackground(lamp, white ? activeColour : colour::White);
}

}  // namespace

ThermalStatus::ThermalStatus(const ControlIndex& main)
    : messageLamp_(main.get<QLabel>("加热和制冷模块报文指示灯")),
      heatingLamp_(main.get<QLabel>("加热信号指示灯")),
      coolingLamp_(main.get<QLabel>("制冷信号指示灯")),
      faultLamp_(main.get<QLabel>("加热和制冷模块故障指示灯")) {}

void ThermalStatus::decode(const CanFrame& frame) {
    const auto status = frame.bytes(0, 1);
    fault_ = status & Fault;
    cooling_ = status & Cooling;
    heating_ = status & Heating;
    ageSeconds_ = 0;
    reportReceived_ = true;
}

bool ThermalStatus::fresh() const {
    return ageSeconds_ < kFreshSeconds;
}

void ThermalStatus::refreshMessageLamp() {
    // Clearing the flag makes the next refresh without a report turn the lamp grey. Grey is set
    // only when the lamp is not grey already.
    if (reportReceived_) {
        setBackground(messageLamp_, colour::Green);
        reportReceived_ = false;
    } else if (colourOf(messageLamp_, ColourRole::Background) != colour::LightGrey) {
        setBackground(messageLamp_, colour::LightGrey);
    }
}

void ThermalStatus::blink() {
    blinkLamp(coolingLamp_, cooling_ && fresh(), kBlue, colour::Grey);
    blinkLamp(heatingLamp_, heating_ && fresh(), colour::Orange, colour::Grey);
    setTextColour(faultLamp_, colour::Black);
    blinkLamp(faultLamp_, fault_ && fresh(), colour::Red, colour::Black);
}

}  // namespace bms
