#pragma once

// Builders of the main window's areas. Each returns a widget holding the named controls of
// its area, laid out.

class QWidget;

namespace bms {

QWidget* buildLanguageGroup();
QWidget* buildConnectionGroup();
QWidget* buildAboutPage();  // "关于本软件"
QWidget* buildOtherPage();  // "Other": the window-opening buttons and the report

}  // namespace bms
