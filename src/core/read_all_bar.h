#pragma once

// The controls of a read-all: a button ("Read all", "全部读取") that starts it and, pressed again,
// cancels it; a bar that shows how far it has got (empty before the first read, and at the end
// the rows that answered, in red when some did not); and a line that says how it ended and lists
// the rows that did not answer, cut to its two lines with the whole list in its tool tip. A window
// with several pages gives each page its own bar, all on the window's one ReadAll: a bar follows
// only the sequence it started.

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
class QTabWidget;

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

    // Set on the bar (true or false) after a read-all: true while it shows rows that failed.
    static constexpr const char* kFailedProperty = "bmsReadAllFailed";

    void bind(ReadAll& readAll, Steps steps, Language language);
    void setLanguage(Language language);
    // A bar below tabs reads the rows of the page shown, or every row when that page has none,
    // and says which pages it read, by their names in the display language.
    void setScope(const QTabWidget* tabs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class State { Idle, Running, Finished, Cancelled, NotConnected };

    void press();
    void refresh();
    void showFailure(bool failed);
    void fitMessage();
    std::vector<ReadAllStep> scoped(std::vector<ReadAllStep> steps);
    QString pagesReadText() const;

    QPointer<ReadAll> readAll_;
    Steps steps_;
    Language language_ = Language::Chinese;
    QPushButton* button_;
    QProgressBar* progress_;
    QLabel* status_;
    QString message_;
    QPointer<const QTabWidget> scopeTabs_;
    std::vector<int>
        pagesRead_;  // the tab pages of the last start's rows  // whole, as its tool tip holds it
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
