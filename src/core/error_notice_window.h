#pragma once

// The notice that tells the engineer something went wrong. The status refresh opens it on an
// error and closes it about five seconds after the last one. It is built with its Chinese
// captions; its caption table gives the English ones.

#include <QWidget>

namespace bms {

class ErrorNoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorNoticeWindow(QWidget* parent = nullptr);
};

}  // namespace bms
