#pragma once

// What the power devices share beyond their registers: the status frame that feeds the
// activity and fault lamps, the lamp block of their windows, and the text of a PCS control
// command (shown by the PCS and the EMS windows).

#include <QString>

#include "controls/display_language.h"
#include "modules/module_states.h"

class QWidget;

namespace bms {

struct CanFrame;

// A status frame: the device is alive; bit value 8 of word 1's first character is a fault.
void takeStatusFrame(DeviceFlags& flags, const CanFrame& frame);

// The activity lamp (a label with its caption) and the fault block: "Set", "FAU", "WAR" and
// the lamps `参数故障指示灯` and `参数预警指示灯` (the warning lamp has no source).
QWidget* lampBlock(const char* activityLamp, const char* activityCaption);

enum class CommandValue { Coefficient, Power };

// "并网，模式2，充电，" and the value with six decimals: a coefficient, or a power in W; in
// English "On grid, mode 2, charging, ".
QString pcsCommandText(const CanFrame& frame, CommandValue value, Language language);

}  // namespace bms
