/*
 * Builds the frame monitor: a tab control holding the debug page (received and sent log boxes, a
 * CAN-identifier filter and a typed-frame sender) and the register page, above a bar of pause,
 * clear and resize buttons. The constructor makes the window the frame log's sink and the
 * destructor detaches it, so lines reach the boxes only while the window exists. Pausing takes a
 * snapshot of the received and sent counters, and a timer then shows how many lines passed since.
 * installFrameMonitor registers the window's factory and hands every received frame to its
 * register page.
 */
#include "core/frame_monitor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/display_language.h"
#include "controls/input_hint.h"
#include "controls/plural.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/link_manager.h"
#include "core/log_box.h"
#include "core/main_context.h"
#include "core/register_composer.h"
#include "core/register_composer_page.h"

namespace bms {
namespace {

// How often the count of lines that arrived while paused is brought up to date.
constexpr int kPausedCountMs = 500;

// The strip below the tab control; the tab control keeps the rest of the window's height.
constexpr int kButtonBarHeight = 60;
// "As tall as the screen allows" leaves this much of the screen free.
constexpr int kTallestMargin = 100;

// Stacks a caption label above its content with no margins; the content takes all the spare
// height.
QWidget* titled(const char* name, const char* caption, QWidget* content) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeLabel(name, caption));
    layout->addWidget(content, 1);
    return column;
}

// Used with englishCount so the English pause label reads "1 line" but "2 lines".
constexpr EnglishNoun kMonitorLineNoun{"line", "lines"};

// One 32-bit word, and the identifier too, is written as exactly eight hex digits.
constexpr int kWordDigits = 8;

// Only the length and the digits are checked here; the identifier's range is checked separately in
// sendTypedFrame.
bool isHexWord(const QString& text) {
    return text.size() == kWordDigits && isHexText(text);
}

// What sendTypedFrame accepts: three words of eight hex digits, the first a 29-bit identifier.
constexpr AcceptedInput kTypedWord{
    .form = AcceptedInput::Form::Digits, .count = kWordDigits, .base = 16};
// Drives only the input hint shown in the identifier box; the actual range check is
// canIdentifierOf in sendTypedFrame.
constexpr AcceptedInput kTypedIdentifier{.form = AcceptedInput::Form::Digits,
                                         .low = 0,
                                         .high = kMaxCanIdentifier,
                                         .count = kWordDigits,
                                         .base = 16};

// The typed frame's boxes with their captions, in the order the notice looks for a refusal.
struct TypedField {
    // Object names, not texts: sendTypedFrame looks up the label and the box by these names, so
    // they must match the names given in buildCanSendGroup.
    const char* caption;
    const char* edit;
};
// The order (identifier, first word, second word) matches the `accepted` array in sendTypedFrame,
// so the first refused box is the one reported.
constexpr TypedField kTypedFields[] = {
    {"CANID标题标签", "CANID编辑框"},
    {"前4字节标题标签", "前4字节编辑框"},
    {"后4字节标题标签", "后4字节编辑框"},
};

}  // namespace

// The register page shares the main window's controls and gateway; the window attaches itself as
// sink only at the end, once received_ and sent_ exist for the append methods to write to.
FrameMonitorWindow::FrameMonitorWindow(MainContext& main, QWidget* parent)
    : QWidget(parent), main_(main) {
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildDebugPage(), QStringLiteral("Debug message"));
    registerPage_ = new RegisterComposerPage(main.controls(), main.gateway());
    tabs->addTab(registerPage_, QStringLiteral("寄存器读写"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs, 1);
    layout->addWidget(buildButtonBar());

    main_.frameLog().attach(this);
}

// detach clears the log's sink only if it is still this window, so the log stops calling into a
// destroyed window.
FrameMonitorWindow::~FrameMonitorWindow() {
    main_.frameLog().detach(this);
}

// Called by the router's monitor decoder for every received CAN frame while the window exists.
void FrameMonitorWindow::decodeRegisterAnswer(const CanFrame& frame) {
    registerPage_->decodeRegisterAnswer(frame);
}

// Received and sent boxes sit side by side with equal stretch; the sender group sits under the
// sent box.
QWidget* FrameMonitorWindow::buildDebugPage() {
    received_ = new LogBox("接收数据编辑框");
    sent_ = new LogBox("发送数据编辑框");

    auto* sentColumn = new QVBoxLayout;
    sentColumn->addWidget(titled("发送数据标题标签", "TX:", sent_), 1);
    sentColumn->addWidget(buildCanSendGroup());

    auto* columns = new QHBoxLayout;
    columns->addWidget(titled("接收数据标题标签", "RX:", received_), 1);
    columns->addLayout(sentColumn, 1);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildFilterRow());
    layout->addLayout(columns, 1);
    return page;
}

// Lines that carry another CAN identifier are left out of both boxes from then on.
QWidget* FrameMonitorWindow::buildFilterRow() {
    // Each keystroke replaces the filter text; lines already shown stay as they are.
    auto* edit = makeEdit("frameFilterEdit");
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { filter_.setText(text); });
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeLabel("frameFilterLabel", "按CAN ID筛选"));
    layout->addWidget(edit);
    layout->addWidget(makeLabel("frameFilterHintLabel", "（ID或其一部分；本工具的消息始终显示）"),
                      1);
    return row;
}

// The hints are set in the display language in force when the window is built.
QWidget* FrameMonitorWindow::buildCanSendGroup() {
    canId_ = makeEdit(kTypedFields[0].edit);
    word1_ = makeEdit(kTypedFields[1].edit);
    word2_ = makeEdit(kTypedFields[2].edit);
    const Language language = displayLanguage(main_.controls());
    setInputHint(canId_, kTypedIdentifier, language);
    setInputHint(word1_, kTypedWord, language);
    setInputHint(word2_, kTypedWord, language);
    auto* send = makeButton("CAN调试数据发送按钮", "发送");
    connect(send, &QPushButton::clicked, this, &FrameMonitorWindow::sendTypedFrame);

    auto* group = makeGroup("CAN数据调试分组框", "CAN数据发送");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(makeLabel(kTypedFields[0].caption, "CANID"));
    layout->addWidget(canId_);
    layout->addWidget(makeLabel(kTypedFields[1].caption, "前4字节"));
    layout->addWidget(word1_);
    layout->addWidget(makeLabel(kTypedFields[2].caption, "后4字节"));
    layout->addWidget(word2_);
    layout->addWidget(send);
    return group;
}

QWidget* FrameMonitorWindow::buildButtonBar() {
    // The caption starts in English; togglePause rewrites it in the display language on every
    // click.
    pause_ = makeButton("通信协议暂停显示按钮", "Pause display");
    auto* clearReceived = makeButton("清除接收显示区按钮", "Clear>");
    auto* clearBoth = makeButton("清除接收和发送显示区按钮", "< Clear >");
    auto* clearSent = makeButton("清除发送显示区按钮", "Clear>");
    auto* tallest = makeButton("窗口最高按钮", "窗口最高");
    // Its text is a count of the moment, in plain text, sized to what it says.
    pausedCount_ = named<QLabel>("pausedCountLabel");
    pausedCount_->setTextFormat(Qt::PlainText);
    pausedCount_->hide();
    // The timer runs only while paused: togglePause starts and stops it.
    pausedCountRefresh_.setInterval(kPausedCountMs);
    connect(&pausedCountRefresh_, &QTimer::timeout, this, &FrameMonitorWindow::showPausedCount);
    connect(pause_, &QPushButton::clicked, this, &FrameMonitorWindow::togglePause);
    connect(clearReceived, &QPushButton::clicked, received_, &LogBox::clearLines);
    connect(clearSent, &QPushButton::clicked, sent_, &LogBox::clearLines);
    // One button clears both boxes through two connections; the other two clear one box each.
    connect(clearBoth, &QPushButton::clicked, received_, &LogBox::clearLines);
    connect(clearBoth, &QPushButton::clicked, sent_, &LogBox::clearLines);
    connect(tallest, &QPushButton::clicked, this, &FrameMonitorWindow::makeTallest);

    auto* bar = new QWidget;
    bar->setFixedHeight(kButtonBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->addWidget(pause_);
    layout->addWidget(pausedCount_);
    layout->addWidget(clearReceived);
    layout->addWidget(clearBoth);
    layout->addWidget(clearSent);
    layout->addStretch(1);
    layout->addWidget(tallest);
    return bar;
}

// A snapshot is taken on every toggle, but only the one taken when pausing is read; the next pause
// replaces it. The label appears at once and then refreshes every 500 ms.
void FrameMonitorWindow::togglePause() {
    paused_ = !paused_;
    const ControlIndex& controls = main_.controls();
    pause_->setText(paused_ ? inDisplayLanguage(controls, "继续显示", "Continue display")
                            : inDisplayLanguage(controls, "暂停显示", "Pause display"));
    receivedAtPause_ = main_.links().receivedLines();
    sentAtPause_ = main_.frameLog().sentLines();
    pausedCount_->setVisible(paused_);
    if (paused_) {
        // Filled at once so the label does not stay empty for the first half second.
        showPausedCount();
        pausedCountRefresh_.start();
    } else {
        pausedCountRefresh_.stop();
    }
}

// The counters may have been zeroed meanwhile: then the lines since are counted.
void FrameMonitorWindow::showPausedCount() {
    // Example: paused at 120 received lines, the counter is then zeroed and 30 more arrive, so now
    // (30) < atPause (120); atPause becomes 0 and the label shows 30, and from then on counts from
    // the reset.
    const auto since = [](qint64 now, qint64& atPause) {
        if (now < atPause) atPause = 0;
        return now - atPause;
    };
    const qint64 received = since(main_.links().receivedLines(), receivedAtPause_);
    const qint64 sent = since(main_.frameLog().sentLines(), sentAtPause_);
    // Chinese takes the bare numbers; English goes through englishCount for the noun's singular or
    // plural.
    if (displayLanguage(main_.controls()) == Language::Chinese) {
        pausedCount_->setText(
            QStringLiteral("暂停期间：收到 %1 行，发出 %2 行").arg(received).arg(sent));
    } else {
        pausedCount_->setText(QStringLiteral("While paused: %1 received, %2 sent")
                                  .arg(englishCount(received, kMonitorLineNoun))
                                  .arg(englishCount(sent, kMonitorLineNoun)));
    }
}

// The tool's own messages do not start with "T," and so always pass the filter; each is numbered
// with the received-line count at that moment.
void FrameMonitorWindow::appendReceived(const QString& text) {
    if (!paused_ && filter_.passes(text))
        received_->appendNumbered(main_.links().receivedLines(), text);
}

// The bytes are kept as they came; only a set filter needs their text now.
void FrameMonitorWindow::appendReceivedLine(QByteArrayView line) {
    // A line that arrives while paused is dropped, not kept for later, and the Latin-1 text is
    // made only when a set filter must test it.
    if (paused_ || (filter_.isSet() && !filter_.passes(QString::fromLatin1(line)))) return;
    received_->appendNumberedWireLine(main_.links().receivedLines(), line);
}

// Each sent line carries the count of the lines sent before it.
void FrameMonitorWindow::appendSent(const QString& line) {
    // FrameLog::logSent calls this before raising its count, so after a reset the first three
    // lines sent are numbered 0, 1 and 2.
    if (!paused_ && filter_.passes(line)) sent_->appendNumbered(main_.frameLog().sentLines(), line);
}

// Keeps the width and left edge: with 1040 pixels of available height the window becomes 940 tall,
// its top on the top of the available area.
void FrameMonitorWindow::makeTallest() {
    const QRect area = screen()->availableGeometry();
    resize(width(), area.height() - kTallestMargin);
    move(x(), area.top());
}

void FrameMonitorWindow::sendTypedFrame() {
    const QString id = canId_->text();
    const QString word1 = word1_->text();
    const QString word2 = word2_->text();
    // The identifier must be eight hex digits and also pass canIdentifierOf; each data word needs
    // only eight hex digits.
    const bool accepted[] = {isHexWord(id) && canIdentifierOf(id), isHexWord(word1),
                             isHexWord(word2)};
    // Only the first refused box, in table order, is reported, and nothing is sent.
    for (std::size_t field = 0; field < std::size(kTypedFields); ++field) {
        if (accepted[field]) continue;
        // The notice names the box by the current text of its caption label and passes the box
        // itself to refusalDetail.
        main_.errors().raise(refusalDetail(
            findChild<QLabel*>(QString::fromUtf8(kTypedFields[field].caption))->text(),
            findChild<QLineEdit*>(QString::fromUtf8(kTypedFields[field].edit)),
            displayLanguage(main_.controls())));
        return;
    }
    // Sent upper-cased; sendCanFrame refuses with its own error while the connection is closed.
    main_.gateway().sendCanFrame(id.toUpper().toLatin1(), word1.toUpper().toLatin1(),
                                 word2.toUpper().toLatin1());
}

// Both lambdas hold references to main and its registry, so these must outlive the registry and
// the router.
void installFrameMonitor(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::FrameMonitor, [&main] { return new FrameMonitorWindow(main); });
    // The router calls this only while the window exists.
    main.router().setMonitorDecoder([&windows](const CanFrame& frame) {
        // qobject_cast yields null when nothing is registered under that id or it is another type,
        // and then the frame is not passed on.
        if (auto* monitor = qobject_cast<FrameMonitorWindow*>(windows.find(WindowId::FrameMonitor)))
            monitor->decodeRegisterAnswer(frame);
    });
}

}  // namespace bms
