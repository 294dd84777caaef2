/*
 * Turns the summary frame's fault and warning bytes into sixteen lamp flags, which the warning
 * blink timer turns into flashes; it also wires the thermal panel and the parameter-page hint.
 * decode overwrites the flags and publishes both bytes to the telemetry; blink paints the flags
 * and clears them. A connect press forgets the BIC communication bit. The lambdas called by the
 * router and the session timers share the lamps and the thermal status, and keep them alive.
 */
#include "monitor/fault_lamps.h"

#include <QFrame>
#include <QLabel>

#include <array>
#include <memory>
#include <vector>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/live_values.h"
#include "core/can_frame.h"
#include "core/frame_router.h"
#include "core/live_telemetry.h"
#include "core/main_context.h"
#include "core/session.h"
#include "monitor/fault_bits.h"
#include "monitor/fault_retry_start.h"
#include "monitor/thermal_status.h"

namespace bms {
namespace {

// The fault byte's lamps turn red, the warning byte's orange.
struct LampRow {
    int byte;  // of 09A10005
    quint32 colour;
    // Member pointer choosing which lamp name of a FaultBit this row uses.
    const char* FaultBit::*lamp;
};

constexpr LampRow kLampRows[] = {
    {0, colour::Red, &FaultBit::faultLamp},
    {1, colour::Orange, &FaultBit::warningLamp},
};

// Each 09A10005 frame overwrites the sixteen flags; each blink shows a set flag once and
// clears it, so a bit that keeps arriving flashes and one that stops shows white.
class FaultLamps {
public:
    FaultLamps(const ControlIndex& main, LiveValues& live, LiveTelemetry& telemetry)
        : live_(live), telemetry_(telemetry) {
        std::vector<QWidget*> all;
        for (std::size_t row = 0; row < std::size(kLampRows); ++row) {
            for (std::size_t bit = 0; bit < kFaultBits.size(); ++bit) {
                // Row 0 takes the faultLamp names and row 1 the warningLamp names, in bit order.
                lamps_[row][bit] = main.get<QFrame>(kFaultBits[bit].*kLampRows[row].lamp);
                all.push_back(lamps_[row][bit]);
            }
        }
        // All sixteen lamps age as one live group, refreshed by each summary frame.
        liveGroup_ = live.addGroup(all, LivePoll::Status);
    }

    void decode(const CanFrame& frame) {
        live_.refreshed(liveGroup_);
        for (std::size_t row = 0; row < std::size(kLampRows); ++row) {
            const auto bits = frame.bytes(kLampRows[row].byte, 1);
            for (std::size_t bit = 0; bit < kFaultBits.size(); ++bit)
                flags_[row][bit] = bits & (1 << bit);
        }
        telemetry_.setFaultBits(quint8(frame.bytes(0, 1)), quint8(frame.bytes(1, 1)));
    }

    void forgetBicCommunication() {
        // Only the pending flags are cleared; a later frame with the bit set raises it again.
        for (auto& row : flags_) row[kBicCommunicationBit] = false;
    }

    void blink() {
        for (std::size_t row = 0; row < std::size(kLampRows); ++row) {
            for (std::size_t bit = 0; bit < kFaultBits.size(); ++bit) {
                bool& flag = flags_[row][bit];
                // A set flag paints the row's colour for one tick. Because the flag is then
                // cleared, the next tick paints white unless a new frame sets it again.
                setFill(lamps_[row][bit], flag ? kLampRows[row].colour : colour::White);
                flag = false;
            }
        }
    }

private:
    LiveValues& live_;
    LiveTelemetry& telemetry_;
    LiveValues::Group liveGroup_ = 0;
    std::array<std::array<QFrame*, kFaultBits.size()>, std::size(kLampRows)> lamps_{};
    std::array<std::array<bool, kFaultBits.size()>, std::size(kLampRows)> flags_{};
};

// The hint on the parameter pages asks to read back after saving; it flashes yellow and red.
void blinkParameterHint(QLabel* hint) {
    // Any colour other than yellow, including the first, turns the hint yellow; yellow turns it
    // red.
    const bool yellow = colourOf(hint, ColourRole::Background) == colour::Yellow;
    setBackground(hint, yellow ? colour::Red : colour::Yellow);
}

}  // namespace

void installFaultLamps(MainContext& window) {
    const ControlIndex& main = window.controls();
    auto lamps = std::make_shared<FaultLamps>(main, window.liveValues(), window.telemetry());
    auto thermal = std::make_shared<ThermalStatus>(main);
    auto* hint = main.get<QLabel>("设置提示信息标签");

    FrameRouter& router = window.router();
    router.setDecoder(DecoderSlot::FaultLamps,
                      [lamps](const CanFrame& frame) { lamps->decode(frame); });
    router.setDecoder(DecoderSlot::ThermalStatus,
                      [thermal](const CanFrame& frame) { thermal->decode(frame); });

    Session& session = window.session();
    // The session is the connection context, so these connections end with it.
    QObject::connect(&session, &Session::connectPressed, &session,
                     [lamps] { lamps->forgetBicCommunication(); });
    QObject::connect(&session, &Session::refreshPages, &session,
                     [thermal] { thermal->refreshMessageLamp(); });
    QObject::connect(&session.secondsTimer(), &PeriodTimer::tick, &session,
                     [thermal] { thermal->secondPassed(); });
    QObject::connect(&session.warningBlinkTimer(), &PeriodTimer::tick, &session,
                     [hint, lamps, thermal] {
                         blinkParameterHint(hint);
                         lamps->blink();
                         thermal->blink();
                     });

    installRetryStart(window);
}

}  // namespace bms
