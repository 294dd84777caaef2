#pragma once

// Demo mode: a simulated BMC inside the tool, and the main window connected to it.

namespace bms {

class MainWindow;

// Starts the simulator on a free loopback port, selects "Direct network" to it and presses the
// connect button. False when the simulator could not listen.
bool startDemo(MainWindow& window);

}  // namespace bms
