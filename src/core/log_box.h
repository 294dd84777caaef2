#pragma once

// The multi-line boxes of the frame monitor that lines are appended to. Plain text only (what
// the wire carries is never interpreted), no undo history, and the latest 70 lines: the
// oldest line goes when one more arrives, without the box's text ever being rebuilt.
//
// Appending to a text box costs far more per call than per line, so lines are collected and
// shown together, at the latest kRefreshMs after they arrived: during a burst of thousands of
// lines per second a line costs little more than a copy of its bytes, and the lines that would
// scroll out before being seen are never laid out nor even made into text.
//
// While the engineer has scrolled back from the newest line, the view holds still: lines are
// collected (the latest 70) and shown once the view is back at the end.

#include <QByteArray>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStringView>
#include <QTimer>

#include <optional>

namespace bms {

class LogBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kLines = 70;
    static constexpr int kRefreshMs = 100;

    explicit LogBox(const char* name, QWidget* parent = nullptr);

    // One line, without line end.
    void appendLine(const QString& line);
    // "number: text", without the text's line end.
    void appendNumbered(qint64 number, const QString& text);
    // "number: line" of a line received from the wire, its password words masked.
    void appendNumberedWireLine(qint64 number, QByteArrayView line);
    // Shows the collected lines now, unless the view is scrolled back.
    void showPendingLines();
    // Empties the box, lines not yet shown included.
    void clearLines();

private:
    // A line not shown yet, kept as it came: its text is made only if it is shown.
    struct PendingLine {
        std::optional<qint64> number;
        QString text;
        QByteArray wireLine;  // when it came from the wire
    };
    void keep(PendingLine line);
    static QString textOf(const PendingLine& line);
    bool lookingBack() const;

    QList<PendingLine> pending_;
    QTimer refresh_;
};

// The text without the carriage returns and line feeds at its end: each appended line is one
// line of the box, whether or not it arrived with its line end.
QStringView withoutLineEnd(QStringView text);

}  // namespace bms
