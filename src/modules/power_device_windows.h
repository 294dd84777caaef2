#pragma once

// The factories of the power device windows; each window is a DeviceWindow or a window of its
// own built on the register engine.

#include "modules/module_states.h"

class QWidget;

namespace bms {

class MainContext;

QWidget* createPcsWindow(MainContext& main, DeviceFlags& flags);
QWidget* createMpptWindow(MainContext& main, DeviceFlags& flags);
QWidget* createChargerModuleWindow(MainContext& main, DeviceFlags& flags);
// The parallel unit sends no status frame; its flags stay unused.
QWidget* createParallelUnitWindow(MainContext& main, DeviceFlags& flags);

// Factories and decoders of the power device windows.
void installPowerDeviceWindows(MainContext& main, ModuleStates& states);

}  // namespace bms
