#pragma once

// The notice that tells the engineer something went wrong. The status refresh opens it on an
// error and closes it about five seconds after the last one, but never while the mouse is over
// it: the engineer may be reading it. It is built with its Chinese captions; its caption table
// gives the English ones.

#include <QWidget>

class QLabel;

namespace bms {

class ErrorNoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorNoticeWindow(QWidget* parent = nullptr);

    // Above the notice's own text: what failed, e.g. the refused field and what it accepts;
    // hidden when empty. The notice then takes the size its texts need, within the screen.
    void setDetail(const QString& detail);
    bool pointerOver() const { return pointerOver_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fitToText();

    QLabel* text_;
    QLabel* detail_;
    bool pointerOver_ = false;
};

}  // namespace bms
