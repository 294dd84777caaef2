#pragma once

// The two pack summary pages of `运行信息选择夹`: the live values ("运行信息") and the on-demand
// reads of firmware version, remaining energy and the places of the extremes ("附加信息").

class QWidget;

namespace bms {

void buildRunningInfoPage(QWidget* page);
void buildAppendInfoPage(QWidget* page);

}  // namespace bms
