#include "accessories/accessory_windows.h"

#include <QObject>
#include <QWidget>

#include "accessories/data_logger_window.h"
#include "accessories/environment_window.h"
#include "accessories/location_window.h"
#include "accessories/nrf24_window.h"
#include "accessories/switch_control_window.h"
#include "accessories/wifi_state.h"
#include "accessories/wifi_window.h"
#include "core/main_context.h"

namespace bms {
namespace {

// Lives as long as the main window, so the WiFi replies can complete across reopenings.
class WifiStateOwner : public QObject {
public:
    using QObject::QObject;
    WifiState state;
};

}  // namespace

void installAccessoryWindows(MainContext& main) {
    installSwitchControlWindow(main);
    installEnvironmentWindow(main);
    installLocationWindow(main);
    installNrf24Window(main);
    installWifiWindow(main, (new WifiStateOwner(&main.widget()))->state);
    installDataLoggerWindow(main);
}

}  // namespace bms
