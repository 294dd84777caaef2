#pragma once

// Product settings, fixed when the tool is built.

#include <QString>

namespace bms::product {

// Where engineers get support; shown in the window titles.
QString supportAddress();
// The about page text.
QString aboutText();
// The tool's name and version, as `bms-tool --version` prints them.
QString versionLine();

QString formTitle();     // the main window's title before the language is applied
QString chineseTitle();  // the main window's title in Chinese
QString englishTitle();  // the main window's title in English

}  // namespace bms::product
