#include "modules/module_windows.h"

#include <QObject>
#include <QWidget>

#include "core/main_context.h"
#include "modules/ac_meter_window.h"
#include "modules/dc_meter_window.h"
#include "modules/module_states.h"
#include "modules/power_device_windows.h"

namespace bms {
namespace {

// Lives as long as the main window, so the state outlives every module window.
class ModuleStatesOwner : public QObject {
public:
    using QObject::QObject;
    ModuleStates states;
};

}  // namespace

void installModuleWindows(MainContext& main) {
    auto* owner = new ModuleStatesOwner(&main.widget());
    installDcMeterWindow(main, owner->states.dcMeter);
    installAcMeterWindow(main, owner->states.acMeter);
    installPowerDeviceWindows(main, owner->states);
}

}  // namespace bms
