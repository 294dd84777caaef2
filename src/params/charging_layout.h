#pragma once

// Page "GB/T直流充电": group "分组框13" with the page title and the inner pages "基础设置",
// "运行信息", "充电机信息" and "重要声明".

class QWidget;

namespace bms {

void buildChargingPage(QWidget* page);

}  // namespace bms
