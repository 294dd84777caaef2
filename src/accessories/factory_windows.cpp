/*
 * Registers the factory calibration and BIC windows with the window registry and routes their
 * decoder slots to whichever of them is open. Frames arriving while a window is closed are
 * dropped.
 */
#include "accessories/factory_windows.h"

#include <QObject>
#include <QWidget>

#include "accessories/bic_calibration_window.h"
#include "accessories/factory_calibration_window.h"
#include "controls/window_registry.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "params/plausibility.h"

namespace bms {
namespace {

// Lives as long as the main window: the unusable prefix is reported once a run.
class FactoryStateOwner : public QObject {
public:
    FactoryStateOwner(const FactoryMode& mode, PlausibilityGuard& plausibility, QObject* parent)
        : QObject(parent), state{mode, &plausibility} {}
    FactoryState state;
};

}  // namespace

void installFactoryWindows(MainContext& main, const FactoryMode& mode,
                           PlausibilityGuard& plausibility) {
    // The owner is parented to the main widget and deleted with it, so the state reference
    // captured by the factories outlives every window they create.
    FactoryState& state = (new FactoryStateOwner(mode, plausibility, &main.widget()))->state;
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::FactoryCalibration,
                       [&main, &state] { return new FactoryCalibrationWindow(main, state); });
    windows.setFactory(WindowId::BicCalibration,
                       [&main, &state] { return new BicCalibrationWindow(main, state.mode); });
    main.router().setDecoder(DecoderSlot::FactoryCalibration, [&windows](const CanFrame& frame) {
        // qobject_cast yields null when find returns nothing or a widget of another type, and the
        // frame is then dropped.
        if (auto* window =
                qobject_cast<FactoryCalibrationWindow*>(windows.find(WindowId::FactoryCalibration)))
            window->decode(frame);
    });
    main.router().setDecoder(DecoderSlot::BicCalibration, [&windows](const CanFrame& frame) {
        if (auto* window =
                qobject_cast<BicCalibrationWindow*>(windows.find(WindowId::BicCalibration)))
            window->decode(frame);
    });
}

}  // namespace bms
