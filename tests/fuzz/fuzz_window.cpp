#include "fuzz_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "controls/control_index.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "core/gateway.h"
#include "core/start_options.h"
#include "ui/main_window.h"

namespace bms::fuzz {
namespace {

// An event pass paints every window whose values changed, most of an input's cost when it runs
// often; at several hundred inputs a second, this still paints a few times a second, as a
// screen would, and runs the windows' timers.
constexpr int kInputsPerEventPass = 128;

struct DiscardingLink : LinkWriter {
    void writeSerial(QByteArrayView) override {}
    void writeTcp(QByteArrayView) override {}
};

struct Harness {
    QTemporaryDir settings;
    DiscardingLink link;
    std::unique_ptr<MainWindow> window;
    bool everyWindow = false;
};

// Never destroyed: the fuzzer ends the process with exit(), and tearing windows down behind
// the application's back then is no finding. Reachable, so no leak either.
Harness& harness() {
    static auto* instance = new Harness;
    return *instance;
}

}  // namespace

void startApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about what the input asks for would drown the fuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static auto* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
}

MainWindow& fuzzWindow(bool everyWindow) {
    Harness& h = harness();
    if (!h.window) {
        StartOptions options;
        options.settingsDir = h.settings.path();
        options.credentialService = QStringLiteral("bms-tool-fuzz");
        h.window = std::make_unique<MainWindow>(options);
        h.window->show();
        h.window->gateway().setLinkWriter(&h.link);
    }
    if (everyWindow && !h.everyWindow) {
        h.everyWindow = true;
        for (const WindowInfo& info : windowCatalog()) h.window->windows().open(info.id);
        // Received lines are handled as on an open connection.
        h.window->controls().get<QAbstractButton>("通信按钮")->setText(QStringLiteral("停止"));
    }
    return *h.window;
}

void processEventsSometimes() {
    static int inputs = 0;
    if (++inputs % kInputsPerEventPass == 0) QCoreApplication::processEvents();
}

}  // namespace bms::fuzz
