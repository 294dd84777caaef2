/*
 * Implements the read-all bar: a button, a progress bar and a two-line status label that drive the
 * window's shared ReadAll and report how it ended. bind attaches the bar to that ReadAll and to
 * the function that builds its steps; press starts or cancels. The ReadAll's progressed and
 * finished signals update the bar only while its own state is Running, which is how several bars
 * on one ReadAll each follow only the sequence they started. refresh rebuilds every text from the
 * state, the counts and the language, and fitMessage cuts the message to the label's two lines.
 */
#include "core/read_all_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>

#include "controls/control_index.h"
#include "controls/plural.h"
#include "core/main_context.h"

namespace bms {
namespace {

// One text in both display languages, held as UTF-8.
struct BarText {
    const char* chinese;
    const char* english;
};

constexpr BarText kReadAllCaption = {"全部读取", "Read all"};
constexpr BarText kCancelCaption = {"取消读取", "Cancel"};
// The total count takes its noun in English ("1 row", "9 rows"); in Chinese it is a number.
constexpr BarText kAllAnswered = {"已读取全部 %1 项", "All %1 read"};
// %1 is the total and %2 the count that did not answer; the English text uses them in the other
// order.
constexpr BarText kSomeUnanswered = {"%1 项中 %2 项无应答：", "%2 of %1 did not answer: "};
// %2 takes the names of the pages read.
constexpr BarText kAllAnsweredOnPage = {"已读取全部 %1 项（“%2”页）", "All %1 read (tab %2)"};
constexpr BarText kSomeUnansweredOnPage = {"%1 项中 %2 项无应答（“%3”页）：",
                                           "%2 of %1 did not answer (tab %3): "};
constexpr BarText kReadsPage = {
    "读取当前页的各项；当前页没有可读项时读取其他页",
    "Reads the rows of the tab shown; of the other tabs when it has none"};
constexpr BarText kCancelled = {"已取消，读取了 %1 / %2 项", "Cancelled after %1 of %2"};
constexpr EnglishNoun kBarRowNoun{"row", "rows"};
constexpr BarText kNotConnected = {"未连接，无法读取", "Not connected: nothing was read"};

QString textOf(const BarText& text, Language language) {
    return QString::fromUtf8(language == Language::Chinese ? text.chinese : text.english);
}

}  // namespace

ReadAllBar::ReadAllBar(const QString& stem, QWidget* parent)
    : QWidget(parent),
      button_(new QPushButton(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)) {
    setObjectName(stem);
    button_->setObjectName(stem + QStringLiteral("Button"));
    progress_->setObjectName(stem + QStringLiteral("Progress"));
    status_->setObjectName(stem + QStringLiteral("StatusLabel"));
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->setRange(0, 1);
    progress_->reset();                     // empty, without a count, until the first read
    status_->setTextFormat(Qt::PlainText);  // captions may hold what a device sent
    // Two lines whatever it says, so that no control of the page moves: a longer list is cut
    // there, and its tool tip holds all of it.
    status_->setWordWrap(true);
    // Ignored across, so a long message never widens the bar; the height stays at two lines.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    status_->setFixedHeight(2 * status_->fontMetrics().lineSpacing());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_);
    layout->addWidget(progress_);
    layout->addWidget(status_, 1);
    connect(button_, &QPushButton::clicked, this, &ReadAllBar::press);
    refresh();
}

void ReadAllBar::bind(ReadAll& readAll, Steps steps, Language language) {
    readAll_ = &readAll;
    steps_ = std::move(steps);
    language_ = language;
    connect(&readAll, &ReadAll::progressed, this, [this](int done, int total) {
        // Signals of a sequence that another bar of this window started are ignored.
        if (state_ != State::Running) return;
        done_ = done;
        total_ = total;
        // With no steps the range is 0 to 1 rather than 0 to 0.
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
    });
    connect(&readAll, &ReadAll::finished, this, [this](bool cancelled) {
        if (state_ != State::Running) return;
        state_ = cancelled ? State::Cancelled : State::Finished;
        // Copied now, because the next start clears this list and replaces the ReadAll's results.
        unanswered_ = readAll_->unansweredLabels();
        // The bar counts the rows that answered: a read-all with silent rows never looks full.
        if (!cancelled) progress_->setValue(std::max(total_ - int(unanswered_.size()), 0));
        refresh();
    });
    refresh();
}

void ReadAllBar::press() {
    if (!readAll_) return;
    if (state_ == State::Running) {
        readAll_->cancel();
        return;
    }
    if (readAll_->isRunning()) return;  // another page's read-all of this window
    unanswered_.clear();
    // Set before start, because start emits progressed(0, total) at once and the handler above
    // takes it only while Running.
    state_ = State::Running;
    if (!readAll_->start(scoped(steps_()))) {
        // start also fails while the ReadAll is running, but that case returned above, so here no
        // link is open.
        state_ = State::NotConnected;
        progress_->reset();
    }
    refresh();
}

void ReadAllBar::setScope(const QTabWidget* tabs) {
    scopeTabs_ = tabs;
    refresh();
}

// Below tabs, the rows of the page shown, when it has any; and the pages read are noted.
std::vector<ReadAllStep> ReadAllBar::scoped(std::vector<ReadAllStep> steps) {
    pagesRead_.clear();
    // Without tabs every step is kept and no page is noted.
    if (!scopeTabs_) return steps;
    const QWidget* shown = scopeTabs_->currentWidget();
    const auto onShown = [shown](const ReadAllStep& step) {
        return shown && step.label && shown->isAncestorOf(step.label);
    };
    // When some steps are on the shown page, only those are kept; otherwise all stay. A step whose
    // label is gone is never on the shown page.
    if (std::ranges::any_of(steps, onShown)) std::erase_if(steps, std::not_fn(onShown));
    // With tabs A and B, B shown and only A holding rows, every step is kept and pagesRead_
    // becomes {0}.
    for (int page = 0; page < scopeTabs_->count(); ++page)
        if (std::ranges::any_of(steps, [&](const ReadAllStep& step) {
                return step.label && scopeTabs_->widget(page)->isAncestorOf(step.label);
            }))
            pagesRead_.push_back(page);
    return steps;
}

QString ReadAllBar::pagesReadText() const {
    QStringList names;
    for (const int page : pagesRead_)
        if (scopeTabs_ && page < scopeTabs_->count()) names.append(scopeTabs_->tabText(page));
    // The Chinese template wraps the page names in quotes, so the separator closes one name's
    // quote and opens the next, leaving each name quoted.
    return names.join(language_ == Language::Chinese ? QStringLiteral("”、“")
                                                     : QStringLiteral(", "));
}

void ReadAllBar::setLanguage(Language language) {
    language_ = language;
    refresh();
}

void ReadAllBar::refresh() {
    button_->setText(
        textOf(state_ == State::Running ? kCancelCaption : kReadAllCaption, language_));
    if (scopeTabs_) button_->setToolTip(textOf(kReadsPage, language_));
    const QString page = pagesReadText();
    QString status;
    // In English the total carries its noun through englishCount; in Chinese it is the bare
    // number.
    const QString total = language_ == Language::Chinese ? QString::number(total_)
                                                         : englishCount(total_, kBarRowNoun);
    // Idle and Running match none of the cases below and leave the status empty.
    if (state_ == State::Finished && unanswered_.isEmpty())
        status = page.isEmpty() ? textOf(kAllAnswered, language_).arg(total)
                                : textOf(kAllAnsweredOnPage, language_).arg(total, page);
    if (state_ == State::Finished && !unanswered_.isEmpty()) {
        const QString separator =
            language_ == Language::Chinese ? QStringLiteral("、") : QStringLiteral(", ");
        // The page template's %1 and %2 are put back as themselves while the page names fill %3,
        // so the total and the unanswered count then fill %1 and %2 just as in the template
        // without pages. The captions of the unanswered rows follow, joined by the language's
        // separator.
        status = (page.isEmpty() ? textOf(kSomeUnanswered, language_)
                                 : textOf(kSomeUnansweredOnPage, language_)
                                       .arg(QStringLiteral("%1"), QStringLiteral("%2"), page))
                     .arg(total)
                     .arg(unanswered_.size()) +
                 rowCaptionsOf(unanswered_).join(separator);
    }
    // The count done when cancelled and the total; in English, for example, "Cancelled after 3 of
    // 9 rows".
    if (state_ == State::Cancelled) status = textOf(kCancelled, language_).arg(done_).arg(total);
    if (state_ == State::NotConnected) status = textOf(kNotConnected, language_);
    message_ = status;
    // The tool tip holds the whole message, while the label may show it cut.
    status_->setToolTip(status);
    fitMessage();
    showFailure(state_ == State::Finished && !unanswered_.isEmpty());
}

void ReadAllBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes how much of the message fits.
    fitMessage();
}

// The message takes the label's two lines; a longer one is cut short and ends in "…".
void ReadAllBar::fitMessage() {
    const QFontMetrics metrics = status_->fontMetrics();
    // At least 1 wide, so a label not yet laid out still gives a rectangle to measure.
    const int width = std::max(status_->contentsRect().width(), 1);
    const auto fits = [&](const QString& text) {
        // The very tall rectangle lets the wrapped text take all the height it needs; the text
        // fits when that height is within the label's.
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height() <=
               status_->contentsRect().height();
    };
    // A bar not shown yet has no room of its own to fit.
    if (!status_->isVisible() || fits(message_)) {
        status_->setText(message_);
        return;
    }
    qsizetype shown = 0;  // the longest start that fits with the mark, found by halving
    // For 100 characters the first try is 50; if 50 characters and the mark fit, the search moves
    // to 51..100, otherwise to 0..49, until low passes high.
    for (qsizetype low = 0, high = message_.size(); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (fits(message_.left(middle) + u'…')) {
            shown = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Spaces before the mark are dropped; when nothing fits, only the mark is shown.
    status_->setText(message_.left(shown).trimmed() + u'…');
}

// Rows that did not answer are a failure, in a colour of its own.
void ReadAllBar::showFailure(bool failed) {
    progress_->setProperty(kFailedProperty, failed);
    QPalette palette = progress_->palette();
    const QColor highlight =
        failed ? QColor(Qt::red) : QApplication::palette(progress_).color(QPalette::Highlight);
    // When the colour is already right, the palette is not set again.
    if (palette.color(QPalette::Highlight) == highlight) return;
    palette.setColor(QPalette::Highlight, highlight);
    progress_->setPalette(palette);
}

void bindReadAllBar(MainContext& main, const ControlIndex& window, ReadAllBar::Steps steps) {
    // The ReadAll is created as a child of the indexed window, so it is destroyed with it and
    // cancelled when it closes; the bar's language comes from the main window's controls.
    window.get<ReadAllBar>(kReadAllStem)
        ->bind(*new ReadAll(main, *window.window()), std::move(steps),
               displayLanguage(main.controls()));
}

void applyReadAllTexts(QWidget* window, Language language) {
    // findChildren searches the whole tree, so bars on every tab page are reached.
    for (ReadAllBar* bar : window->findChildren<ReadAllBar*>()) bar->setLanguage(language);
}

}  // namespace bms
