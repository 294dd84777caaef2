#pragma once

// What every fuzz target shares: the application on the offscreen platform and a real main
// window, built once per process, with its settings in a folder of its own.

#include <QByteArrayView>

namespace bms {
class MainWindow;
}

namespace bms::fuzz {

// Called from LLVMFuzzerInitialize.
void startApplication(int* argc, char*** argv);

// The main window, created on first use. With `everyWindow`, every secondary window of the
// catalog is opened as well (and the frame monitor with it), so that the decoders of all of
// them run; the connection reads as open and sent lines are discarded.
MainWindow& fuzzWindow(bool everyWindow);

// Lets timers and repaints run now and then, as a busy event loop would.
void processEventsSometimes();

}  // namespace bms::fuzz
