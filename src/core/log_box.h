#pragma once

// The multi-line boxes of the frame monitor that lines are appended to. Plain text only (what
// the wire carries is never interpreted), no undo history, and a fixed number of lines: the
// oldest line goes when one more arrives, without the box's text ever being rebuilt.

#include <QPlainTextEdit>
#include <QStringView>

namespace bms {

inline constexpr int kLogBoxLines = 70;

QPlainTextEdit* makeLogBox(const char* name);

// The text without the carriage returns and line feeds at its end: each appended line is one
// line of the box, whether or not it arrived with its line end.
QStringView withoutLineEnd(QStringView text);

}  // namespace bms
