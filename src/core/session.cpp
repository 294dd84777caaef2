/*
 * Runs the main window's connection life cycle: the connect button's press, connection and
 * link-lost handlers, the polling timers and the password change. A press first resets the
 * displays through closeDisplays. It then stops a reconnection, cancels a TCP connection under
 * way, closes an open link or opens a serial or TCP link, in that order. LinkManager's signals
 * bring the outcomes back to onTcpConnected, onTcpFailed and onLinkLost. A lost link can start
 * single-shot retries through reconnectTimer_. The communication timer polls the BMC. The status
 * refresh turns the shared flags and ErrorState into flashes, counters, the ERR lamp and the error
 * notice window.
 */
#include "core/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTime>

#include <utility>

#include "controls/colours.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/window_registry.h"
#include "core/codecs.h"
#include "core/error_notice_window.h"
#include "core/gateway.h"
#include "core/line_protocol.h"
#include "core/link_manager.h"
#include "core/main_context.h"
#include "core/platform.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

// Detail for changePassword when the password meets the rules but the repeat differs; the language
// is read from the controls each time it is called.
QString repeatMismatchDetail(const ControlIndex& controls) {
    return inDisplayLanguage(controls, "重复输入的密码与新密码不一致，密码未修改",
                             "The repeated password differs from the new password: the "
                             "password was not changed");
}

// After a link opens, the first poll comes after 300 ms; communicationTick then sets the period to
// kPollMs or kIdlePollMs each time it runs.
constexpr int kFirstPollMs = 300;
constexpr int kPollMs = 1000;
constexpr int kIdlePollMs = 3000;
constexpr int kErrorTicks = 5;        // one error keeps the flag for half a second
constexpr int kNoticeIdleTicks = 50;  // the notice closes five seconds after the last error
// Only nine-digit BMC numbers pass openNetwork: 123456789 is accepted, while 99999999 (eight
// digits) and 1000000000 are refused.
constexpr qint64 kFirstBmcNumber = 100000000;
constexpr qint64 kLastBmcNumber = 999999999;
// Delay before each reconnection attempt, counted from the loss or from the last failure.
constexpr int kReconnectMs = 5000;

// The connection settings, locked while a link is open.
constexpr const char* kLockedControls[] = {
    "串口通信单选框",   "串口号选择框",     "网络通信单选框", "网络模式选择框",
    "服务器地址编辑框", "服务器端口编辑框", "BMC编号编辑框",  "远程密码编辑框",
};

// These object names are shared by the constructor's input hints and changePassword, so both use
// the same boxes.
constexpr const char* kNewPassword = "新密码编辑框";
constexpr const char* kRepeatedPassword = "重复输入密码编辑框";
// What changePassword accepts, for both boxes' tool tips and the refusal.
constexpr AcceptedInput kPasswordInput{
    .form = AcceptedInput::Form::DigitsAndLetters, .low = 1, .high = kMaxPasswordLength};

// The BMC takes only digits and letters for its access password, as the page's help text says.
bool isDigitsAndLetters(const QString& text) {
    // std::all_of is true on empty text, so an empty password is refused only by the length check
    // (low is 1). Only ASCII digits and letters pass: "é" or a space fails.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    });
}

// The wall-clock time of an event, as the frame monitor's messages give it.
QString clockNow() {
    // 24-hour clock, so 14:05:09 is logged as "14:05:09".
    return QTime::currentTime().toString(u"HH:mm:ss");
}

}  // namespace

// The session is parented to the main widget and lives as long as it. Each control is looked up
// once by object name here and the pointer is kept for every later handler.
Session::Session(MainContext& main, LinkManager& links)
    : QObject(&main.widget()), main_(main), links_(links) {
    const ControlIndex& controls = main.controls();
    connectButton_ = controls.get<QAbstractButton>("通信按钮");
    serialLink_ = controls.get<QRadioButton>("串口通信单选框");
    serialPort_ = controls.get<QComboBox>("串口号选择框");
    fastBaud_ = controls.get<QRadioButton>("单选框115200");
    networkMode_ = controls.get<QComboBox>("网络模式选择框");
    serverAddress_ = controls.get<QLineEdit>("服务器地址编辑框");
    serverPort_ = controls.get<QLineEdit>("服务器端口编辑框");
    bmcNumber_ = controls.get<QLineEdit>("BMC编号编辑框");
    serialLamp_ = controls.get<QWidget>("串口状态显示");
    networkLamp_ = controls.get<QWidget>("网络状态显示");
    txFlashLabel_ = controls.get<QLabel>("TX标签");
    rxFlashLabel_ = controls.get<QLabel>("RX标签");
    sentCount_ = controls.get<QLabel>("发送计数标签");
    receivedCount_ = controls.get<QLabel>("接收计数标签");
    errorLamp_ = controls.get<QLabel>("错误指示灯标签");
    autoReconnect_ = controls.get<QAbstractButton>("autoReconnectCheckBox");
    reconnectTimer_.setObjectName(QStringLiteral("reconnectTimer"));
    // Single-shot: only retryLater and startReconnecting restart it, so no new attempt begins
    // while one is still in flight.
    reconnectTimer_.setSingleShot(true);
    reconnectTimer_.setInterval(kReconnectMs);
    connect(&reconnectTimer_, &QTimer::timeout, this, &Session::attemptReconnect);
    // Unticked while reconnecting: no further attempt, as a press of the button would do.
    connect(autoReconnect_, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on && reconnecting_) stopReconnecting();
    });
    // lockSettings enables or disables exactly the controls in this list.
    for (const char* name : kLockedControls) lockedControls_.append(controls.get<QWidget>(name));

    communicationTimer_.setObjectName(QStringLiteral("通信控制定时器"));
    statusRefreshTimer_.setObjectName(QStringLiteral("系统状态刷新定时器"));
    warningBlinkTimer_.setObjectName(QStringLiteral("警告标签闪烁控制定时器"));
    secondsTimer_.setObjectName(QStringLiteral("系统秒计时定时器"));
    // The blink and seconds timers are only named here; other code reaches them through the
    // accessors.
    connect(&communicationTimer_, &PeriodTimer::tick, this, &Session::communicationTick);
    connect(&statusRefreshTimer_, &PeriodTimer::tick, this, &Session::statusRefreshTick);

    connect(connectButton_, &QAbstractButton::clicked, this, &Session::pressConnect);
    connect(controls.get<QAbstractButton>("修改密码按钮"), &QAbstractButton::clicked, this,
            &Session::changePassword);
    // Both boxes get the tool tip from kPasswordInput, the same rule changePassword checks.
    for (const char* box : {kNewPassword, kRepeatedPassword})
        setInputHint(controls.widget(QString::fromUtf8(box)), kPasswordInput,
                     displayLanguage(controls));
    connect(controls.get<QAbstractButton>("清零发送计数按钮"), &QAbstractButton::clicked, this,
            [this] {
                // The frame log's count is reset together with sentLines_, so the two start again
                // from zero together.
                sentLines_ = 0;
                main_.frameLog().resetSentLines();
                sentCount_->setText(QStringLiteral("0"));
            });
    connect(controls.get<QAbstractButton>("清零接收计数按钮"), &QAbstractButton::clicked, this,
            [this] {
                // The received count is kept in LinkManager, so it is reset there; linesReceived
                // then reports counts from zero.
                links_.resetReceivedLines();
                receivedCount_->setText(QStringLiteral("0"));
            });

    connect(&links_, &LinkManager::linesReceived, this, [this](qint64 count) {
        receivedCount_->setText(QString::number(count));
        // Picked up by refreshFlashes on the next status refresh.
        rxFlash_ = true;
    });
    connect(&links_, &LinkManager::tcpConnected, this, &Session::onTcpConnected);
    connect(&links_, &LinkManager::tcpFailed, this, &Session::onTcpFailed);
    connect(&links_, &LinkManager::linkLost, this, &Session::onLinkLost);
    connect(&main.gateway(), &Gateway::closeRequested, this, [this] {
        // Only an open connection is closed; on any other state the request is ignored.
        if (main_.gateway().connectionOpen()) pressConnect();
    });

    // The notice is built on demand, when refreshErrorIndication opens it for a raised error.
    main.windows().setFactory(WindowId::ErrorNotice, [] { return new ErrorNoticeWindow; });
}

// Messages go into the frame monitor as received text, in the language shown at the time of the
// call.
void Session::message(const char* chinese, const char* english) {
    main_.frameLog().logReceived(inDisplayLanguage(main_.controls(), chinese, english));
}

void Session::setCaption(const char* chinese, const char* english) {
    connectButton_->setText(inDisplayLanguage(main_.controls(), chinese, english));
    // Emitted on every call, even when the caption text does not change.
    emit stateChanged();
}

void Session::lockSettings(bool locked) {
    for (QWidget* control : lockedControls_) control->setEnabled(!locked);
}

// What every press does first, and what a lost link does: the connection's lamps, timer,
// flags and values are reset.
void Session::closeDisplays() {
    setFill(networkLamp_, colour::Black);
    setFill(serialLamp_, colour::Black);
    lockSettings(false);
    // Period 0 here; becomeOpen sets kFirstPollMs again when a link opens.
    communicationTimer_.setPeriod(0);
    emit connectPressed();
    main_.flags().clearOnConnectPress();
}

void Session::pressConnect() {
    // Runs before every branch below, so the settings are always unlocked first; connectTcp and
    // becomeOpen lock them again if a link is opening.
    closeDisplays();
    // Checked before connecting_ because a TCP reconnection attempt sets both flags;
    // stopReconnecting then also cancels that TCP connection.
    if (reconnecting_) {  // a press ends the automatic reconnection
        stopReconnecting();
        return;
    }
    if (connecting_) {  // a second press cancels a connection under way
        connecting_ = false;
        links_.cancelTcp();
        setCaption("开始", "Start");
        return;
    }
    if (main_.gateway().connectionOpen()) {
        links_.closeLinks();
        setCaption("开始", "Start");
        return;
    }
    if (serialLink_->isChecked())
        openSerial();
    else
        openNetwork();
}

bool Session::openSerialLink() {
    const QString port =
        platform::serialPortToOpen(serialPort_->currentIndex(), serialPort_->currentText());
    // 115200 baud when the fast radio button is checked, otherwise 9600. On failure it returns
    // before the lamp or the state changes.
    if (!links_.openSerial(port, fastBaud_->isChecked() ? 115200 : 9600)) return false;
    setFill(serialLamp_, colour::Green);
    becomeOpen();
    return true;
}

void Session::openSerial() {
    if (openSerialLink()) return;
    message("串口未能打开，请检查是这个串口否占用或者存在！\r\n",
            "Failed to open serial port, please check if it is occupied or exists!\r\n");
    // The ERR lamp and the notice follow on the next status refresh.
    main_.errors().raise();
}

void Session::openNetwork() {
    // Text that does not parse as a number is refused in the same way as a number out of range.
    const auto bmc = parseCheckedInt(bmcNumber_->text());
    if (!bmc || *bmc < kFirstBmcNumber || *bmc > kLastBmcNumber) {
        showBmcNumberError();
        return;
    }
    bmcNumber_->setText(QString::number(*bmc));  // "0123456789" becomes "123456789"

    const auto port = parseCheckedInt(serverPort_->text());
    // Port 0 and anything above 65535 are refused, so the quint16 cast below keeps the value
    // unchanged.
    if (!port || *port < 1 || *port > 65535) {
        message("服务器端口应为1到65535！\r\n", "The server port must be 1 to 65535!\r\n");
        main_.errors().raise();
        return;
    }
    connectTcp(quint16(*port));
}

void Session::connectTcp(quint16 port) {
    // connecting_ stays set until onTcpConnected or onTcpFailed. The "Cancel" caption invites a
    // second press, which reaches the connecting_ branch of pressConnect.
    connecting_ = true;
    lockSettings(true);
    setCaption("取消", "Cancel");
    links_.openTcp(serverAddress_->text().trimmed(), port);
}

void Session::showBmcNumberError() {
    const bool chinese = displayLanguage(main_.controls()) == Language::Chinese;
    auto* box = new QMessageBox(
        QMessageBox::NoIcon, chinese ? QStringLiteral("错误信息") : QStringLiteral("Error message"),
        chinese ? QStringLiteral("请输入正确的BMC编号！")
                : QStringLiteral("Please enter the correct BMC number!"),
        QMessageBox::Ok, &main_.widget());
    box->setObjectName(QStringLiteral("BMC编号错误提示框"));
    // open() shows the box without blocking, and WA_DeleteOnClose frees it once it is dismissed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Session::onTcpConnected() {
    connecting_ = false;
    setFill(networkLamp_, colour::Green);
    // In remote mode communicationTick sends the bind line on every tick for as long as this flag
    // stays set.
    if (networkMode_->currentIndex() == kRemoteMode) main_.flags().relayBindPending = true;
    becomeOpen();
}

void Session::onTcpFailed() {
    connecting_ = false;
    // During reconnection a failure only schedules the next attempt; the settings stay locked and
    // no error is raised.
    if (reconnecting_) {
        retryLater(translated("the connection was refused or timed out", main_.controls()));
        return;
    }
    lockSettings(false);
    setCaption("开始", "Start");
    message("未能连接远程服务器，请检查您的网络设置！\r\n",
            "Failed to connect to the remote server, please check your network!\r\n");
    main_.errors().raise();
}

void Session::becomeOpen() {
    // std::exchange both clears the flag and reports whether this opening ends a reconnection,
    // which is then logged with the time.
    if (std::exchange(reconnecting_, false)) {
        main_.frameLog().logReceived(
            translated("Connection restored at %1", main_.controls()).arg(clockNow()));
    }
    setCaption("停止", "Stop");
    lockSettings(true);
    communicationTimer_.setPeriod(kFirstPollMs);
    emit opened();
}

void Session::onLinkLost(const QString& cause, const QString& detail) {
    // The links are closed first; closeDisplays emits connectPressed before lost, the order the
    // signals promise.
    links_.closeLinks();
    closeDisplays();
    setCaption("开始", "Start");
    emit lost();
    main_.errors().raise();
    message("远程连接被断开！\r\n", "Remote connection disconnected!\r\n");
    const ControlIndex& controls = main_.controls();
    QString said = translated(cause, controls);
    // The cause is a translated template; a non-empty detail fills its %1.
    if (!detail.isEmpty()) said = said.arg(detail);
    main_.frameLog().logReceived(
        translated("Connection lost at %1: %2", controls).arg(clockNow(), said));
    // Reconnection starts only if the box is ticked at the moment the link is lost.
    if (autoReconnect_->isChecked()) startReconnecting();
}

// Until a link opens again or the engineer presses the connect button, which offers to cancel
// meanwhile, as it does while connecting; the settings stay locked.
void Session::startReconnecting() {
    reconnecting_ = true;
    // Attempts are numbered from 1 for each loss; the first one comes kReconnectMs after the loss.
    reconnectAttempts_ = 0;
    lockSettings(true);
    setCaption("取消", "Cancel");
    reconnectTimer_.start();
}

void Session::stopReconnecting() {
    reconnecting_ = false;
    reconnectTimer_.stop();
    // The TCP connection is cancelled only when an attempt is actually under way.
    if (std::exchange(connecting_, false)) links_.cancelTcp();
    lockSettings(false);
    setCaption("开始", "Start");
    main_.frameLog().logReceived(translated("Automatic reconnection stopped", main_.controls()));
}

void Session::attemptReconnect() {
    ++reconnectAttempts_;
    const ControlIndex& controls = main_.controls();
    main_.frameLog().logReceived(translated("Reconnecting at %1 (attempt %2)", controls)
                                     .arg(clockNow())
                                     .arg(reconnectAttempts_));
    // The settings have stayed locked since they opened the lost link.
    if (!serialLink_->isChecked())
        connectTcp(quint16(parseCheckedInt(serverPort_->text()).value_or(0)));
    else if (!openSerialLink())
        retryLater(translated("the serial port cannot be opened", controls));
}

// A failed attempt is logged, not indicated: the engineer has been told of the loss already.
void Session::retryLater(const QString& failure) {
    main_.frameLog().logReceived(
        translated("Attempt %1 failed: %2", main_.controls()).arg(reconnectAttempts_).arg(failure));
    // Each failure waits another full kReconnectMs, so there is no back-off.
    reconnectTimer_.start();
}

bool Session::statusPollHeldBack() const {
    // True in the same case as communicationTick's cell branch: the link is open, the BIC count is
    // known and cellRequest_ returns a BIC.
    return main_.gateway().connectionOpen() && main_.flags().bicCountKnown && cellRequest_ &&
           cellRequest_();
}

void Session::communicationTick() {
    Gateway& gateway = main_.gateway();
    ConnectionFlags& flags = main_.flags();
    const QByteArray bmc = gateway.bmcHex();
    // Resent on each tick while the bind is pending.
    if (flags.relayBindPending) gateway.sendLine(buildLine(bmc, "1"));

    // An empty std::function counts as no cell request.
    const std::optional<int> cellBic = cellRequest_ ? cellRequest_() : std::nullopt;
    // An unknown BIC count always takes the CAN query, even while a cell request is pending.
    // Otherwise a requested BIC gets a "6" line and anything else gets the "5" status line.
    if (!flags.bicCountKnown) {
        gateway.sendCanFrame("09A00100", "FFFFFFFF", "FFFFFFFF");
    } else if (cellBic) {
        const QByteArray id = "09A010" + hex2(*cellBic).toLatin1();
        gateway.sendLine(buildLine(bmc, "6", {id, "FFFFFFFF", "FFFFFFFF"}));
    } else {
        gateway.sendLine(buildLine(bmc, "5"));
    }
    // Example: with no cell request, a known count and logged in, the next poll is 3000 ms away;
    // otherwise it is 1000 ms.
    const bool idle = !cellBic && flags.bicCountKnown && flags.loggedIn;
    communicationTimer_.setPeriod(idle ? kIdlePollMs : kPollMs);
}

void Session::statusRefreshTick() {
    emit refreshPages();
    refreshFlashes();
    refreshErrorIndication();
    countSentLines();
}

// A received or sent line flashes its label white for one tick.
void Session::refreshFlashes() {
    const auto flash = [](QLabel* label, bool& flag, quint32 resting) {
        // A set flag turns the label white for this tick and is cleared. The next tick restores
        // the resting colour, which is set only when it differs from the current one.
        if (flag) {
            setBackground(label, colour::White);
            flag = false;
        } else if (colourOf(label, ColourRole::Background) != resting) {
            setBackground(label, resting);
        }
    };
    flash(txFlashLabel_, txFlash_, colour::Red);
    flash(rxFlashLabel_, rxFlash_, colour::Green);
}

// One error lights the lamp and beeps once, and holds for five ticks; errors raised in that
// time add nothing.
void Session::refreshErrorIndication() {
    ErrorState& errors = main_.errors();
    WindowRegistry& windows = main_.windows();
    // Worked example: an error raised before a tick beeps and sets errorTicks_ to 1. The next four
    // ticks count to 5 and clear the error; the following tick greys the lamp and resets
    // errorTicks_.
    if (errors.isRaised()) {
        // The notice is opened if absent and gets the current detail on every tick while an error
        // is raised.
        if (!windows.exists(WindowId::ErrorNotice)) windows.open(WindowId::ErrorNotice);
        if (auto* notice = qobject_cast<ErrorNoticeWindow*>(windows.find(WindowId::ErrorNotice)))
            notice->setDetail(errors.detail());
        noticeIdleTicks_ = 0;
        if (errorTicks_ == 0) {
            setBackground(errorLamp_, colour::Red);
            errorLamp_->setText(QStringLiteral("ERR"));
            QApplication::beep();
            emit errorIndicated();
        }
        if (++errorTicks_ >= kErrorTicks) errors.clear();
    } else {
        errorTicks_ = 0;
        if (colourOf(errorLamp_, ColourRole::Background) != colour::LightGrey) {
            setBackground(errorLamp_, colour::LightGrey);
            errorLamp_->clear();
        }
    }
    // The idle count grows only while no error is raised and the mouse is elsewhere; 51 such ticks
    // close the notice.
    auto* notice = qobject_cast<ErrorNoticeWindow*>(windows.find(WindowId::ErrorNotice));
    // Under the mouse the notice is being read: its five seconds start when the mouse leaves.
    if (notice && notice->pointerOver())
        noticeIdleTicks_ = 0;
    else if (notice && ++noticeIdleTicks_ > kNoticeIdleTicks)
        notice->close();
}

// The sent count counts ticks in which at least one line went out.
void Session::countSentLines() {
    ConnectionFlags& flags = main_.flags();
    // Any number of lines sent since the last tick adds exactly one to the count.
    if (!flags.lineSentFlag) return;
    sentCount_->setText(QString::number(++sentLines_));
    txFlash_ = true;
    flags.lineSentFlag = false;
}

void Session::changePassword() {
    Gateway& gateway = main_.gateway();
    // Nothing is sent without an open connection; the log line is always English, while the raised
    // detail follows the display language.
    if (!gateway.connectionOpen()) {
        main_.frameLog().logReceived(QStringLiteral("BMS not connected!\r\n"));
        main_.errors().raise(notConnectedDetail(main_.controls()));
        return;
    }
    const ControlIndex& controls = main_.controls();
    auto* passwordBox = controls.get<QLineEdit>(kNewPassword);
    const QString password = passwordBox->text();
    const QString repeat = controls.get<QLineEdit>(kRepeatedPassword)->text();
    // fits means a length from 1 to kMaxPasswordLength and only ASCII digits and letters.
    const bool fits = password.size() >= kPasswordInput.low &&
                      password.size() <= kPasswordInput.high && isDigitsAndLetters(password);
    if (password == repeat && fits) {
        auto* status = controls.get<QLabel>(QStringLiteral("修改密码状态标签"));
        // A password is never recorded in the clear, and neither is the line that carries it.
        main_.requests().startWrite(status, QString(password.size(), u'*'), "E", {}, {});
        status->setText(WaitText);
        // The line is "T,<BMC hex>,E,<encoded password>" followed by kLineEnd.
        QByteArray line = "T," + gateway.bmcHex() + ",E," + encodePassword(password);
        line.append(kLineEnd);
        gateway.sendLine(line);
        return;
    }
    // A matching but over-long password also leaves a note in the frame monitor.
    if (password == repeat && password.size() > kMaxPasswordLength)
        main_.frameLog().logReceived(QStringLiteral("The password is too long"));
    const QString caption = controls.get<QLabel>("新密码标签")->text();
    // A fitting but mismatched pair gets the mismatch detail; any pair that fails the rules gets
    // the refusal built from the box's caption, whether or not the two entries match.
    main_.errors().raise(fits ? repeatMismatchDetail(controls)
                              : refusalDetail(caption, passwordBox, displayLanguage(controls)));
    message("请正确输入！\r\n", "Please input correctly!\r\n");
}

}  // namespace bms
