/*
 * Registers with the window registry the factories of the power device windows, and with the
 * router the decoders that pass each received frame to the matching window. The factories capture
 * main and states by reference, so both must outlive the registry. Each decoder looks its window
 * up on every frame, so a closed window simply receives nothing. qobject_cast then yields null for
 * a missing window or one of another class.
 */
#include <QWidget>

#include "controls/window_registry.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "modules/device_window.h"
#include "modules/ems_window.h"
#include "modules/insulation_window.h"
#include "modules/power_device_windows.h"
#include "modules/thermal_module_window.h"

namespace bms {
namespace {

// The window's decoder runs while it exists: the router tests that, the cast keeps it safe.
void routeToDeviceWindow(MainContext& main, DecoderSlot slot, WindowId id) {
    WindowRegistry& windows = main.windows();
    // The registry is captured by reference and the id by value; the lookup runs on each frame,
    // not when the decoder is installed.
    main.router().setDecoder(slot, [&windows, id](const CanFrame& frame) {
        if (auto* window = qobject_cast<DeviceWindow*>(windows.find(id))) window->decode(frame);
    });
}

}  // namespace

void installPowerDeviceWindows(MainContext& main, ModuleStates& states) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::Pcs,
                       [&main, &states] { return createPcsWindow(main, states.pcs); });
    windows.setFactory(WindowId::Mppt,
                       [&main, &states] { return createMpptWindow(main, states.mppt); });
    windows.setFactory(WindowId::ChargerModule, [&main, &states] {
        return createChargerModuleWindow(main, states.chargerModule);
    });
    windows.setFactory(WindowId::ParallelUnit, [&main, &states] {
        return createParallelUnitWindow(main, states.parallelUnit);
    });
    windows.setFactory(WindowId::Insulation, [&main, &states] {
        return createInsulationWindow(main, states.insulation);
    });
    // The insulation, EMS and thermal windows are classes of their own, so each needs its own cast
    // instead of routeToDeviceWindow.
    main.router().setDecoder(DecoderSlot::Insulation, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<InsulationWindow*>(windows.find(WindowId::Insulation)))
            window->decode(frame);
    });
    windows.setFactory(WindowId::Ems,
                       [&main, &states] { return createEmsWindow(main, states.ems); });
    main.router().setDecoder(DecoderSlot::Ems, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<EmsWindow*>(windows.find(WindowId::Ems)))
            window->decode(frame);
    });
    // The thermal module factory takes no flags from the module states.
    windows.setFactory(WindowId::ThermalModule,
                       [&main] { return createThermalModuleWindow(main); });
    main.router().setDecoder(DecoderSlot::ThermalModule, [&windows](const CanFrame& frame) {
        if (auto* window =
                qobject_cast<ThermalModuleWindow*>(windows.find(WindowId::ThermalModule)))
            window->decode(frame);
    });
    // These four windows are all DeviceWindow, so one helper routes them; the parallel unit still
    // gets a decoder because the replies to its reads arrive as frames.
    routeToDeviceWindow(main, DecoderSlot::Pcs, WindowId::Pcs);
    routeToDeviceWindow(main, DecoderSlot::Mppt, WindowId::Mppt);
    routeToDeviceWindow(main, DecoderSlot::ChargerModule, WindowId::ChargerModule);
    routeToDeviceWindow(main, DecoderSlot::ParallelUnit, WindowId::ParallelUnit);
}

}  // namespace bms
