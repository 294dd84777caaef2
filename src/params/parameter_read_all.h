#pragma once

// The read-all of the parameter pages: each page of "参数标定" that reads values has a bar of
// its own at its top, and every bar runs on the main window's one read-all. A page reads its
// parameter rows in table order, then the values its own buttons read outside the rows.

#include <vector>

#include "core/read_all.h"

class QWidget;

namespace bms {

class MainContext;
class ParameterEngine;

struct ReadAllPage {
    int tab;           // page of `参数标定选择夹`
    const char* stem;  // the bar's name
};

inline constexpr const char* kParameterTabs = "参数标定选择夹";
inline constexpr ReadAllPage kReadAllPages[] = {
    {1, "cellVoltageReadAll"}, {2, "temperatureReadAll"}, {3, "bicReadAll"},
    {4, "powerMeterReadAll"},  {5, "packReadAll"},        {6, "traitsReadAll"},
    {7, "signalReadAll"},      {8, "gbtChargingReadAll"},
};

// The reads of every row and value on `page`.
std::vector<ReadAllStep> parameterReadSteps(MainContext& window, ParameterEngine& engine,
                                            const QWidget* page);

}  // namespace bms
