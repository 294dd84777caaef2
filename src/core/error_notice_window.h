#pragma once

// The notice that tells the engineer something went wrong. The status refresh opens it on an
// error and closes it about five seconds after the last one. It is built with its Chinese
// captions; its caption table gives the English ones.

#include <QWidget>

class QLabel;

namespace bms {

class ErrorNoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorNoticeWindow(QWidget* parent = nullptr);

    // Below the notice's own text: the refused field and what it accepts; hidden when empty.
    void setDetail(const QString& detail);

private:
    QLabel* detail_;
};

}  // namespace bms
