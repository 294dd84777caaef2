#pragma once

// Builder of the main window's page "参数标定": a widget holding the named controls of every
// parameter tab, laid out.

class QWidget;

namespace bms {

QWidget* buildParameterPage();

}  // namespace bms
