// The buttons of page "Other" open the accessory windows, each built from its own form.

#include <QPushButton>

#include "accessories/data_logger_window.h"
#include "accessories/environment_window.h"
#include "accessories/location_window.h"
#include "accessories/nrf24_window.h"
#include "accessories/switch_control_window.h"
#include "accessories/wifi_window.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

using OpenersTest = test::ModuleWindowTest;

// Clicks each button of page "Other" on the main window and checks three things: that the window
// registered under the case's id is open, that it is exactly the expected class, and that it holds
// a named control from that window's form.
TEST_F(OpenersTest, PageOtherOpensEveryAccessoryWindow) {
    struct Case {
        const char* button;
        WindowId id;
        const char* className;
        const char* aControl;
    };
    // The pairs follow the buttons as they are named: the button whose name ends in 1 opens the
    // WiFi window, and the one without the suffix opens the data logger window.
    const Case cases[] = {
        {"打开开关量控制窗口按钮", WindowId::SwitchControl,
         SwitchControlWindow::staticMetaObject.className(), "开关0持续开_按钮"},
        {"打开环境温湿度窗口按钮", WindowId::Environment,
         EnvironmentWindow::staticMetaObject.className(), "温湿度传感器0温度值标签"},
        {"打开定位信息窗口按钮", WindowId::Location, LocationWindow::staticMetaObject.className(),
         "纬度显示标签"},
        {"打开24L01无线通信设置窗口按钮", WindowId::Nrf24,
         Nrf24Window::staticMetaObject.className(), "从机_保存频点按钮"},
        {"打开数据记录器设置窗口按钮1", WindowId::Wifi, WifiWindow::staticMetaObject.className(),
         "WiFi名称编辑框"},
        {"打开数据记录器设置窗口按钮", WindowId::DataLogger,
         DataLoggerWindow::staticMetaObject.className(), "星期输入编辑框"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        control<QPushButton>(test.button)->click();
        QWidget* opened = window.windows().find(test.id);
        // find gives null for a window that is not open, and ASSERT ends the test there rather
        // than dereferencing it.
        ASSERT_NE(opened, nullptr);
        // Compares class names, so a window of a base class or of another class fails even if it
        // has the right controls.
        EXPECT_STREQ(opened->metaObject()->className(), test.className);
        EXPECT_TRUE(window.windows().controls(test.id)->contains(QString::fromUtf8(test.aControl)));
    }
}

}  // namespace
}  // namespace bms
