#pragma once

// Builders of the main window's running and records pages: each returns a widget holding the
// named controls of its page, laid out.

class QWidget;

namespace bms {

QWidget* buildMonitorPage();  // "运行监视"
QWidget* buildRecordsPage();  // "数据查询"

}  // namespace bms
