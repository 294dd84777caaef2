/*
 * Wires the retry-start button and the decoder for its answer. A click first checks the
 * confirmation code. It then registers a write with the request tracker, sends 09A0001E with byte
 * 0 = 01 and shows the wait text. Frames passed to the RetryStartAnswer decoder become "BMS is
 * received" or "Error", and the outcome is reported once the tracker says the request completes.
 */
#include "monitor/fault_retry_start.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "controls/control_index.h"
#include "core/bmc_words.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "monitor/confirmation_code.h"

namespace bms {
namespace {

// 09A1001F also answers the setting-mode command (byte 0 = 00), which is not ours.
constexpr QLatin1StringView kRetryStartCommand{"01"};

}  // namespace

void installRetryStart(MainContext& window) {
    const ControlIndex& main = window.controls();
    auto* code = main.get<QLineEdit>("重新尝试启动确认码编辑框");
    auto* answer = main.get<QLabel>("重新尝试启动回应显示标签");
    auto* button = main.get<QAbstractButton>("重新尝试启动按钮");

    // The lambda holds window by reference, so the MainContext must outlive this connection.
    QObject::connect(button, &QAbstractButton::clicked, button, [&window, code, answer, button] {
        // With a wrong code nothing is sent, the tracker is not touched and the code box keeps its
        // text.
        if (code->text() != ConfirmationCode) {
            window.errors().raise(wrongConfirmationCodeDetail(button->text(), window.controls()));
            return;
        }
        // The box is emptied only after a correct code, so each retry needs the code typed again.
        code->clear();
        // The write is registered before the frame goes out.
        window.requests().startWrite(answer, QStringLiteral("重新尝试启动"), "09A0001E", "01FFFFFF",
                                     "FFFFFFFF");
        window.gateway().sendCanFrame("09A0001E", "01FFFFFF", "FFFFFFFF");
        answer->setText(WaitText);
    });

    // A refusal shows "Error" with the error notice, as every row whose answer has a status.
    window.router().setDecoder(DecoderSlot::RetryStartAnswer, [&window,
                                                               answer](const CanFrame& frame) {
        // Any other byte 0 leaves the tracker and the label untouched.
        if (frame.byteText(0) != kRetryStartCommand) return;
        const bool accepted = frame.byteText(1) == kAcceptedStatus;
        // The tracker is answered before the text changes, and the report below passes the text
        // just set.
        const bool completes = window.requests().answer(answer);
        if (accepted) {
            answer->setText(QStringLiteral("BMS is received"));
        } else {
            answer->setText(QStringLiteral("Error"));
            window.errors().raise();
        }
        if (completes)
            window.requests().report(
                answer, accepted ? RequestOutcome::Done : RequestOutcome::Refused, answer->text());
    });
}

}  // namespace bms
