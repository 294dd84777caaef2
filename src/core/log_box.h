#pragma once

// The multi-line boxes of the frame monitor that lines are appended to. Plain text only (what
// the wire carries is never interpreted), no undo history, and the latest 70 lines: the
// oldest line goes when one more arrives, without the box's text ever being rebuilt.
//
// Appending to a text box costs far more per call than per line, so lines are collected and
// shown together, at the latest kRefreshMs after they arrived: during a burst of thousands of
// lines per second a line costs little more than its text, and lines that would scroll out
// before being seen are never laid out.
//
// While the engineer has scrolled back from the newest line, the view holds still: lines are
// collected (the latest 70) and shown once the view is back at the end.

#include <QPlainTextEdit>
#include <QStringList>
#include <QStringView>
#include <QTimer>

namespace bms {

class LogBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kLines = 70;
    static constexpr int kRefreshMs = 100;

    explicit LogBox(const char* name, QWidget* parent = nullptr);

    // One line, without line end.
    void appendLine(const QString& line);
    // Shows the collected lines now, unless the view is scrolled back.
    void showPendingLines();
    // Empties the box, lines not yet shown included.
    void clearLines();

private:
    bool lookingBack() const;

    QStringList pending_;
    QTimer refresh_;
};

// The text without the carriage returns and line feeds at its end: each appended line is one
// line of the box, whether or not it arrived with its line end.
QStringView withoutLineEnd(QStringView text);

}  // namespace bms
