#pragma once

// The controls of a read-all: a button ("Read all", "全部读取") that starts it and, pressed again,
// cancels it; a bar that shows how far it has got; and a line that says how it ended and lists
// the rows that did not answer. A window with several pages gives each page its own bar, all on
// the window's one ReadAll: a bar follows only the sequence it started.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "controls/display_language.h"
#include "core/read_all.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace bms {

class ReadAllBar : public QWidget {
    Q_OBJECT
public:
    // What to read, asked at every start: the inputs (a module number, say) are those of the
    // moment the button is pressed.
    using Steps = std::function<std::vector<ReadAllStep>()>;

    // The bar is named `stem`, its controls `stem` + "Button", "Progress" and "StatusLabel".
    // It does nothing until it is bound.
    explicit ReadAllBar(const QString& stem, QWidget* parent = nullptr);

    void bind(ReadAll& readAll, Steps steps, Language language);
    void setLanguage(Language language);

private:
    enum class State { Idle, Running, Finished, Cancelled, NotConnected };

    void press();
    void refresh();

    QPointer<ReadAll> readAll_;
    Steps steps_;
    Language language_ = Language::Chinese;
    QPushButton* button_;
    QProgressBar* progress_;
    QLabel* status_;
    State state_ = State::Idle;
    int done_ = 0;
    int total_ = 0;
    QList<QPointer<QLabel>> unanswered_;
};

class ControlIndex;

// The name of a secondary window's bar.
inline constexpr const char* kReadAllStem = "readAll";

// Binds the bar named kReadAllStem of the window that `window` indexes to a read-all of its own.
void bindReadAllBar(MainContext& main, const ControlIndex& window, ReadAllBar::Steps steps);

// Every read-all bar under `window` speaks `language`.
void applyReadAllTexts(QWidget* window, Language language);

}  // namespace bms
