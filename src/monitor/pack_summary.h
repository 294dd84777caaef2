#pragma once

// The BMC's pack summary on the running-information pages: the decoder of the summary frames
// and of the on-demand reads, the read buttons, the lamp that flashes on each complete summary
// set, and what a press of the connect button clears.

namespace bms {

class ControlIndex;
class FrameRouter;
class MainContext;

// Registers the summary decoder with the window's router and wires the read buttons.
void installPackSummary(MainContext& window);

// Every press of the connect button: the live summary values go back to "*", the charge bar
// to 0 and the new-password boxes are emptied. Labels of the on-demand reads keep their values,
// except the remaining energy.
void resetSummaryDisplay(const ControlIndex& main);

// Status refresh tick: `运行信息指示灯` turns cyan for one tick after each complete summary set
// and light grey otherwise.
void refreshRunningLamp(const ControlIndex& main, FrameRouter& router);

}  // namespace bms
