#pragma once

// "Export snapshot…" on the main window (Ctrl+Shift+S, or the window's context menu): asks
// for a file without blocking the window and writes a snapshot of every open window to it.

namespace bms {

class MainWindow;

void installSnapshotAction(MainWindow& main);

}  // namespace bms
