#pragma once

// Calibrating the measuring channels: method 1 sends an absolute scale computed from the
// hardware, method 2 moves the present scale by a step, and the current sensors' zero point
// is set automatically or by hand. Answers reach the channels' range and zero rows through the
// row engine.

namespace bms {

class MainContext;
class ParameterEngine;

void installCalibration(MainContext& window, ParameterEngine& engine);

}  // namespace bms
