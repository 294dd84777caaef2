#pragma once

// A real main window for benchmarks, with settings in a temporary folder and a credential
// entry of its own, so that no benchmark touches the engineer's settings.

#include <QTemporaryDir>

#include "core/start_options.h"
#include "ui/main_window.h"

namespace bms::bench {

inline StartOptions benchStartOptions(const QTemporaryDir& settings) {
    StartOptions options;
    options.settingsDir = settings.path();
    options.credentialService = QStringLiteral("bms-tool-bench");
    return options;
}

struct BenchWindow {
    QTemporaryDir settings;
    MainWindow window{benchStartOptions(settings)};
};

}  // namespace bms::bench
