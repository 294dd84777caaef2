#include "core/log_box.h"

#include <QScrollBar>

#include <utility>

namespace bms {

LogBox::LogBox(const char* name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QString::fromUtf8(name));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(kLines);
    // Without wrapping, a line's layout never depends on the width of the box.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    refresh_.setSingleShot(true);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &LogBox::showPendingLines);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!pending_.isEmpty() && !lookingBack()) showPendingLines();
    });
}

// Appending to a box whose oldest lines go would move the lines under a scrolled-back view.
bool LogBox::lookingBack() const {
    const QScrollBar* bar = verticalScrollBar();
    return isVisible() && bar->value() < bar->maximum();
}

void LogBox::appendLine(const QString& line) {
    if (pending_.size() == kLines) pending_.removeFirst();
    pending_.append(line);
    if (!refresh_.isActive()) refresh_.start();
}

void LogBox::showPendingLines() {
    refresh_.stop();
    if (pending_.isEmpty() || lookingBack()) return;
    // Taken first: appending scrolls the view, which asks for the pending lines again.
    const QStringList lines = std::exchange(pending_, {});
    appendPlainText(lines.join(u'\n'));
}

void LogBox::clearLines() {
    refresh_.stop();
    pending_.clear();
    clear();
}

QStringView withoutLineEnd(QStringView text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    return text;
}

}  // namespace bms
