/*
 * Starts a simulated BMC inside the tool and fills in the main window's direct network link so
 * that it connects to it. The fields are set in a fixed order and the connect button is pressed
 * last, once the address, port and BMC number are in place.
 */
#include "demo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/control_index.h"
#include "core/codecs.h"
#include "core/settings_store.h"
#include "demo_options.h"
#include "sim_server.h"
#include "ui/main_window.h"

namespace bms {

bool startDemo(MainWindow& window) {
    sim::SimOptions options = sim::demoOptions();
    // A factory file beside the program makes the simulated BMC answer on its prefix.
    if (const FactoryMode& factory = window.settings().factoryMode(); factory.canSend())
        options.factoryPrefix = std::uint32_t(hexToInt(factory.prefix));
    // Parented to the window, so the simulator lives as long as the window does.
    auto* simulator = new sim::SimServer(options, {}, &window);
    if (!simulator->start()) {
        qWarning("demo: %s", qPrintable(simulator->errorString()));
        return false;
    }
    const ControlIndex& controls = window.controls();
    controls.get<QRadioButton>("网络通信单选框")->setChecked(true);
    controls.get<QComboBox>("网络模式选择框")->setCurrentIndex(1);  // "Direct network"
    controls.get<QLineEdit>("服务器地址编辑框")->setText(QStringLiteral("127.0.0.1"));
    // The port is read only after start(), because the simulator picks its free port when it
    // begins to listen.
    controls.get<QLineEdit>("服务器端口编辑框")->setText(QString::number(simulator->serverPort()));
    // Same options as the simulator, so the window addresses the BMC number the simulator answers
    // as.
    controls.get<QLineEdit>("BMC编号编辑框")->setText(QString::number(options.bmcNumber));
    controls.get<QAbstractButton>("通信按钮")->click();
    return true;
}

}  // namespace bms
