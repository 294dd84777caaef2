#pragma once

// The controls of the fault indication: the fault and warning lamps with the heating and
// cooling group, shown on page "运行信息", and the retry-start group of page "控制".

class QWidget;

namespace bms {

QWidget* buildFaultPanel();
void buildControlPage(QWidget* page);

}  // namespace bms
