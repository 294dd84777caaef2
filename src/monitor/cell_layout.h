#pragma once

// The cell table of group "分组框1": the browsing row, the planned and the live BIC lines and
// one row per cell with its number, voltage and balancing state, the first eight rows also
// carrying a temperature sensor. Only the controls are built here; the cell page gives them
// their values and colours.

#include <QString>

class QLayout;

namespace bms {

// One BIC measures up to this many cells and temperature sensors.
inline constexpr int kCellsPerBic = 16;
inline constexpr int kSensorsPerBic = 8;

// Form names of the per-cell and per-sensor controls; cells and sensors count from 1.
QString cellNumberLabelName(int cell);           // "电压编号标签<k>"
QString cellVoltageLabelName(int cell);          // "单体<k>电压标签"
QString cellBalanceLabelName(int cell);          // "单体<k>平衡标签"
QString sensorNumberLabelName(int sensor);       // "温度编号标签<k>"
QString sensorTemperatureLabelName(int sensor);  // "温度<k>标签"

// Everything of the group below the installed-BIC row.
QLayout* buildCellTable();

}  // namespace bms
