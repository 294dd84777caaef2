#pragma once

// The notice that tells the engineer something went wrong. The status refresh opens it on an
// error and closes it about five seconds after the last one.

#include <QWidget>

#include "controls/display_language.h"

namespace bms {

class ErrorNoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorNoticeWindow(Language language, QWidget* parent = nullptr);
};

}  // namespace bms
