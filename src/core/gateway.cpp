/*
 * Sends and receives the tool's lines for the main window's controls. sendLine picks the serial
 * port or the TCP client from the link choice, adds the relay prefix in remote network mode, logs
 * the line and sets lineSentFlag. dispatchLine logs each received line, keeps only "T" lines from
 * an accepted BMC and branches on the kind: CAN frames go to the router after a format check,
 * hellos are answered, and login and password-change results update the connection flags and the
 * request tracker. The connection counts as open from the connect button's caption.
 */
#include "core/gateway.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <charconv>

#include "controls/control_index.h"
#include "controls/display_language.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/connection_state.h"
#include "core/frame_log.h"
#include "core/frame_router.h"
#include "core/line_protocol.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

bool isHexWord(QLatin1StringView text) {
    return text.size() == 8 && isHexText(text);
}

// Strips any trailing CR or LF from a last field.
QLatin1StringView withoutLineEnd(QLatin1StringView field) {
    while (field.endsWith('\n') || field.endsWith('\r')) field.chop(1);
    return field;
}

}  // namespace

QString notConnectedDetail(const ControlIndex& main) {
    return inDisplayLanguage(main, "未连接BMS：请先按“开始”建立连接，本次未发送",
                             "Not connected to the BMS: press Start first; nothing was sent");
}

Gateway::Gateway(const ControlIndex& main, ConnectionFlags& flags, ErrorState& errors,
                 FrameLog& log, FrameRouter& router, QObject* parent)
    : QObject(parent),
      main_(main),
      flags_(flags),
      errors_(errors),
      log_(log),
      router_(router),
      serialLink_(main.get<QRadioButton>(QStringLiteral("串口通信单选框"))),
      networkLink_(main.get<QRadioButton>(QStringLiteral("网络通信单选框"))),
      networkMode_(main.get<QComboBox>(QStringLiteral("网络模式选择框"))),
      bmcNumber_(main.get<QLineEdit>(QStringLiteral("BMC编号编辑框"))),
      remotePassword_(main.get<QLineEdit>(QStringLiteral("远程密码编辑框"))),
      connectButton_(main.get<QAbstractButton>(QStringLiteral("通信按钮"))),
      passwordChangeStatus_(main.get<QLabel>(QStringLiteral("修改密码状态标签"))) {}

// While connecting the button offers to cancel: the link is not open yet.
bool Gateway::connectionOpen() const {
    // Both display languages are checked, since the caption follows the chosen language.
    const QString caption = connectButton_->text();
    return caption == QStringLiteral("停止") || caption == QLatin1StringView("Stop");
}

QByteArray Gateway::bmcHex() const {
    // The box holds the BMC number in decimal; the line format wants it as eight hex digits.
    return hex8FromDecimal(bmcNumber_->text()).toLatin1();
}

void Gateway::raiseError() {
    errors_.raise();
}

void Gateway::log(const char* chinese, const char* english) {
    // The text is built only while a monitor is attached.
    if (log_.isActive()) log_.logReceived(inDisplayLanguage(main_, chinese, english));
}

// The line is logged and flagged as sent even when no writer is set or neither link is chosen; a
// network mode other than remote or direct writes nothing.
void Gateway::sendLine(QByteArrayView line) {
    if (serialLink_->isChecked()) {
        if (writer_) writer_->writeSerial(line);
    } else if (networkLink_->isChecked()) {
        const int mode = networkMode_->currentIndex();
        if (writer_ && mode == kRemoteMode) writer_->writeTcp(withRelayPrefix(line));
        if (writer_ && mode == kDirectMode) writer_->writeTcp(line);
    }
    log_.logSent(line);
    flags_.lineSentFlag = true;
}

void Gateway::sendCanFrame(QByteArrayView id, QByteArrayView word1, QByteArrayView word2) {
    if (!connectionOpen()) {
        errors_.raise(notConnectedDetail(main_));
        return;
    }
    // Kind "6" is the line that carries a CAN frame to the BMS.
    sendLine(buildLine(bmcHex(), "6", {id, word1, word2}));
}

bool Gateway::remoteLinkOpen() const {
    return networkLink_->isChecked() && networkMode_->currentIndex() == kRemoteMode &&
           connectionOpen();
}

// Every reply names the BMC that sent it. On the serial link and the direct gateway the tool
// learns the number from it (that is how an unknown controller is found); through the relay,
// which carries many controllers, only the one logged in to is listened to.
bool Gateway::acceptSender(QLatin1StringView bmcField) {
    // Up to eight hex digits fit the 32-bit number compared below.
    if (bmcField.isEmpty() || bmcField.size() > 8 || !isHexText(bmcField)) {
        log("已忽略BMC编号无效的报文", "Ignored a line with an invalid BMC number");
        return false;
    }
    const auto sender = quint32(hexToInt(bmcField));
    // Through the relay the box's decimal number must equal the sender's; otherwise the line is
    // dropped.
    if (remoteLinkOpen() && sender != quint32(parseInt32(bmcNumber_->text()))) {
        log("已忽略来自其他BMC的报文", "Ignored a line from another BMC");
        return false;
    }
    // Compared as text without making one: the box changes rarely, and a line arrives often.
    std::array<char, 10> digits{};  // the widest 32-bit number
    // Example: the field 0000001F gives 31, written as "31" and compared with the box; the box is
    // changed only when they differ.
    const QLatin1StringView decimal(
        digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), sender).ptr);
    if (bmcNumber_->text() != decimal) bmcNumber_->setText(QString(decimal));
    return true;
}

void Gateway::dispatchLine(QByteArrayView line) {
    // Logged before any check, so refused lines still show in the monitor.
    log_.logReceivedLine(line);
    const LineFields fields(line);
    // Only "T" lines are handled; the sender must pass acceptSender before its kind is looked at.
    if (fields[1] != QLatin1StringView("T")) return;
    if (!acceptSender(fields[2])) return;

    const QLatin1StringView kind = fields[3];
    if (kind == QLatin1StringView("7")) {
        routeCanFrame(fields[4], fields[5], fields[6]);
    } else if (kind == QLatin1StringView("1")) {
        // Hello (kind "1"): answered with kind "2" and "1", addressed to the sender's own BMC
        // field as received.
        const QByteArray sender(fields[2].data(), fields[2].size());
        sendLine(buildLine(sender, "2", {"1"}));
    } else if (kind == QLatin1StringView("S2")) {
        // Kind "S2" ends the wait for the relay to bind.
        flags_.relayBindPending = false;
    } else if (kind == QLatin1StringView("B")) {
        answerLoginRequest();
    } else if (kind == QLatin1StringView("D")) {
        handleLoginResult(fields[4]);
    } else if (kind == QLatin1StringView("F")) {
        handlePasswordChangeResult(fields[4]);
    }
}

void Gateway::routeCanFrame(QLatin1StringView id, QLatin1StringView word1,
                            QLatin1StringView word2) {
    // A decoder reads its values by character position: a short or non-hex word would show
    // zeros that look like readings.
    if (!isHexWord(id) || !isHexWord(word1) || !isHexWord(word2)) {
        log("已忽略格式错误的CAN报文", "Ignored a malformed CAN frame");
        return;
    }
    router_.route(CanFrame{id, word1, word2});
}

// The password is only ever asked for by the relay, which the tool reaches over the network.
void Gateway::answerLoginRequest() {
    if (!networkLink_->isChecked()) {
        log("已忽略串口上的密码请求", "Ignored a password request on the serial link");
        return;
    }
    const QString password = remotePassword_->text();
    // A password that is too long is not sent at all: only the message and the error follow.
    if (password.size() > kMaxPasswordLength) {
        if (log_.isActive()) log_.logReceived(QStringLiteral("The password is too long"));
        raiseError();
        return;
    }
    // Built by hand with kind "C", the encoded password and the line end.
    QByteArray line = "T," + bmcHex() + ",C," + encodePassword(password);
    line.append(kLineEnd);
    sendLine(line);
}

void Gateway::handleLoginResult(QLatin1StringView result) {
    // "0" means the login was refused: error, message and a request to close the link; "1" marks
    // the login done; any other result is ignored.
    if (result == QLatin1StringView("0")) {
        raiseError();
        if (log_.isActive()) log_.logReceived(QStringLiteral("Password error!"));
        emit closeRequested();
    } else if (result == QLatin1StringView("1")) {
        flags_.loggedIn = true;
    }
}

void Gateway::handlePasswordChangeResult(QLatin1StringView result) {
    // The result is the last field, so it may still carry the line end.
    result = withoutLineEnd(result);
    if (result.isEmpty()) {
        log("已忽略没有结果的修改密码应答", "Ignored a password-change answer without a result");
        return;
    }
    const bool refused = result == QLatin1StringView("0");
    // The tracker is told of the answer first; its outcome is reported only when this answer
    // completes a tracked request, whether or not the change was refused.
    const bool completes = requests_ && requests_->answer(passwordChangeStatus_);
    if (refused) {
        raiseError();
        if (log_.isActive()) log_.logReceived(QStringLiteral("Failed to change the password!"));
        passwordChangeStatus_->setText(QStringLiteral("Error"));
    } else {
        passwordChangeStatus_->setText(QStringLiteral("Done"));
    }
    if (completes)
        requests_->report(passwordChangeStatus_,
                          refused ? RequestOutcome::Refused : RequestOutcome::Done,
                          passwordChangeStatus_->text());
    // An accepted change closes the link, as the connect button does.
    if (!refused) emit closeRequested();
}

}  // namespace bms
