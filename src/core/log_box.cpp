#include "core/log_box.h"

#include <QScrollBar>

#include <utility>

#include "core/line_protocol.h"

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
    keep({std::nullopt, line, {}});
}

void LogBox::appendNumbered(qint64 number, const QString& text) {
    keep({number, text, {}});
}

void LogBox::appendNumberedWireLine(qint64 number, QByteArrayView line) {
    keep({number, {}, line.toByteArray()});
}

void LogBox::keep(PendingLine line) {
    if (pending_.size() == kLines) pending_.removeFirst();
    pending_.append(std::move(line));
    if (!refresh_.isActive()) refresh_.start();
}

QString LogBox::textOf(const PendingLine& line) {
    if (!line.number) return line.text;
    const QString text =
        line.wireLine.isNull() ? line.text : QString::fromLatin1(maskedSecretWords(line.wireLine));
    QString shown = QString::number(*line.number);
    shown += u": ";
    shown += withoutLineEnd(text);
    return shown;
}

void LogBox::showPendingLines() {
    refresh_.stop();
    if (pending_.isEmpty() || lookingBack()) return;
    // Taken first: appending scrolls the view, which asks for the pending lines again.
    const QList<PendingLine> kept = std::exchange(pending_, {});
    QStringList lines;
    lines.reserve(kept.size());
    for (const PendingLine& line : kept) lines.append(textOf(line));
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
