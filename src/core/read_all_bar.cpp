#include "core/read_all_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include "controls/control_index.h"
#include "controls/plural.h"
#include "core/main_context.h"

namespace bms {
namespace {

struct BarText {
    const char* chinese;
    const char* english;
};

constexpr BarText kReadAllCaption = {"全部读取", "Read all"};
constexpr BarText kCancelCaption = {"取消读取", "Cancel"};
// The total count takes its noun in English ("1 row", "9 rows"); in Chinese it is a number.
constexpr BarText kAllAnswered = {"已读取全部 %1 项", "All %1 read"};
constexpr BarText kSomeUnanswered = {"%1 项中 %2 项无应答：", "%2 of %1 did not answer: "};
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
    progress_->setValue(0);
    status_->setTextFormat(Qt::PlainText);  // captions may hold what a device sent
    // Two lines whatever it says, so that no control of the page moves: a longer list is cut
    // there, and its tool tip holds all of it.
    status_->setWordWrap(true);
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
        if (state_ != State::Running) return;
        done_ = done;
        total_ = total;
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
    });
    connect(&readAll, &ReadAll::finished, this, [this](bool cancelled) {
        if (state_ != State::Running) return;
        state_ = cancelled ? State::Cancelled : State::Finished;
        unanswered_ = readAll_->unansweredLabels();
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
    state_ = State::Running;
    if (!readAll_->start(steps_())) state_ = State::NotConnected;
    refresh();
}

void ReadAllBar::setLanguage(Language language) {
    language_ = language;
    refresh();
}

void ReadAllBar::refresh() {
    button_->setText(
        textOf(state_ == State::Running ? kCancelCaption : kReadAllCaption, language_));
    QString status;
    const QString total = language_ == Language::Chinese ? QString::number(total_)
                                                         : englishCount(total_, kBarRowNoun);
    if (state_ == State::Finished && unanswered_.isEmpty())
        status = textOf(kAllAnswered, language_).arg(total);
    if (state_ == State::Finished && !unanswered_.isEmpty()) {
        const QString separator =
            language_ == Language::Chinese ? QStringLiteral("、") : QStringLiteral(", ");
        status = textOf(kSomeUnanswered, language_).arg(total).arg(unanswered_.size()) +
                 rowCaptionsOf(unanswered_).join(separator);
    }
    if (state_ == State::Cancelled) status = textOf(kCancelled, language_).arg(done_).arg(total);
    if (state_ == State::NotConnected) status = textOf(kNotConnected, language_);
    status_->setText(status);
    status_->setToolTip(status);
}

void bindReadAllBar(MainContext& main, const ControlIndex& window, ReadAllBar::Steps steps) {
    window.get<ReadAllBar>(kReadAllStem)
        ->bind(*new ReadAll(main, *window.window()), std::move(steps),
               displayLanguage(main.controls()));
}

void applyReadAllTexts(QWidget* window, Language language) {
    for (ReadAllBar* bar : window->findChildren<ReadAllBar*>()) bar->setLanguage(language);
}

}  // namespace bms
