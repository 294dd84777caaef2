#include "core/log_box.h"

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
}

void LogBox::appendLine(const QString& line) {
    if (pending_.size() == kLines) pending_.removeFirst();
    pending_.append(line);
    if (!refresh_.isActive()) refresh_.start();
}

void LogBox::showPendingLines() {
    refresh_.stop();
    if (pending_.isEmpty()) return;
    appendPlainText(pending_.join(u'\n'));
    pending_.clear();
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
