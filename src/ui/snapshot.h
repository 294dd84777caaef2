#pragma once

// A machine-readable record of what the windows show: every open window (the main window
// first, then the secondary windows in catalog order) with its title, geometry and the state
// of each named control.

#include <QJsonDocument>
#include <QString>

namespace bms {

class MainWindow;

QJsonDocument snapshot(MainWindow& main);

// Writes the snapshot as indented UTF-8 JSON, replacing `path` only once it is complete.
// False, with the reason in *error when given, when the file cannot be written.
bool writeSnapshot(MainWindow& main, const QString& path, QString* error);

}  // namespace bms
