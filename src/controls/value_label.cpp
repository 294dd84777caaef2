#include "controls/value_label.h"

#include <algorithm>

#include "controls/run_time_texts.h"

namespace bms {
namespace {

// The room most value labels keep: a signed reading with three decimals.
constexpr const char* kNumberRoom = "-12345.678";

}  // namespace

ValueLabel::ValueLabel(const QString& text, ValueRoom room)
    : QLabel(text),
      texts_{text, QString::fromUtf8(room.widest ? room.widest : kNumberRoom)},
      lines_(std::max(1, room.lines)) {
    // A word is shown in the display language: room for it in both.
    for (const char* word : room.words) {
        texts_.append(QString::fromUtf8(word));
        texts_.append(translated(word, Language::English));
        texts_.append(translated(word, Language::Chinese));
    }
    setTextFormat(Qt::PlainText);
    if (lines_ > 1) setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ValueLabel::keepRoomFor(const QString& text) {
    if (texts_.contains(text)) return;
    texts_.append(text);
    updateGeometry();
}

QSize ValueLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // Frame, margin and indent around the text, as the label adds them.
    const QMargins frame = contentsMargins();
    const int indentRoom = indent() >= 0      ? indent()
                           : frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2
                                              : 0;
    // Each line fits a number and Chinese text, whose font may need more height.
    QSize text = metrics.size(0, QStringList(lines_, QStringLiteral("0中")).join(u'\n'));
    for (const QString& shown : texts_) text = text.expandedTo(metrics.size(0, shown));
    return {text.width() + frame.left() + frame.right() + 2 * margin() + indentRoom,
            text.height() + frame.top() + frame.bottom() + 2 * margin()};
}

QSize ValueLabel::minimumSizeHint() const {
    return sizeHint();
}

bool ValueLabel::hasHeightForWidth() const {
    return false;
}

}  // namespace bms
