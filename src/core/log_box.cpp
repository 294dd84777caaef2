#include "core/log_box.h"

namespace bms {

QPlainTextEdit* makeLogBox(const char* name) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setMaximumBlockCount(kLogBoxLines);
    // Without wrapping, a line's layout never depends on the width of the box.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

QStringView withoutLineEnd(QStringView text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    return text;
}

}  // namespace bms
