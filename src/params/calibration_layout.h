#pragma once

// The calibration groups of the measuring channels, laid out: method 1, method 2, the range
// read back and, for the current channels, the sensor's zero point.

class QGroupBox;

namespace bms {

struct CurrentChannel;

// `liveValue`: the label that mirrors the channel's live reading, or nullptr.
QGroupBox* buildVoltageCalibrationGroup(const char* liveValue);
QGroupBox* buildCurrentCalibrationGroup(const CurrentChannel& channel, const char* liveValue);

}  // namespace bms
