/*
 * Installs the handling for the command that enters setting mode. The button starts a tracked
 * write request, shows a wait message and sends the command frame. A decoder on the answer slot
 * then turns the BMC's reply into a success or failure text and, if the answer closes that tracked
 * request, reports its outcome.
 */
#include "params/setting_mode.h"

#include <QAbstractButton>
#include <QLabel>

#include "controls/control_index.h"
#include "controls/display_language.h"
#include "core/bmc_words.h"
#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"

namespace bms {
namespace {

// 09A1001F also answers the retry-start command (byte 0 = 01), which is not ours.
constexpr QLatin1StringView kSettingModeCommand{"00"};

}  // namespace

void installSettingMode(MainContext& window) {
    const ControlIndex& main = window.controls();
    auto* answer = main.get<QLabel>("BMC响应设定模式命令的标签");
    auto* button = main.get<QAbstractButton>("发送进入设定模式的按钮");

    // The request is registered with the tracker before the frame goes out, so it is already
    // tracked when the answer is decoded.
    QObject::connect(button, &QAbstractButton::clicked, button, [&window, answer] {
        window.requests().startWrite(answer, QStringLiteral("进入设定模式"), "09A0001E", "00FFFFFF",
                                     "FFFFFFFF");
        answer->setText(inDisplayLanguage(window.controls(),
                                          "请稍候，如果超过几秒没有响应，请检查通信线路等",
                                          "Please wait. If there is no response after a few "
                                          "seconds, please check the communication line or other"));
        window.gateway().sendCanFrame("09A0001E", "00FFFFFF", "FFFFFFFF");
    });

    window.router().setDecoder(DecoderSlot::SettingModeAnswer, [&window,
                                                                answer](const CanFrame& frame) {
        // Frames that share this answer but carry another command in byte 0 are ignored here, so
        // they change neither the label nor the tracker.
        if (frame.byteText(0) != kSettingModeCommand) return;
        // Asked whether the answer closes a tracked request; an answer nobody asked for still
        // updates the label but reports nothing.
        const bool completes = window.requests().answer(answer);
        const bool accepted = frame.byteText(1) == kAcceptedStatus;
        if (accepted) {
            answer->setText(inDisplayLanguage(window.controls(), "已经进入设定模式",
                                              "The setting mode has been entered"));
        } else {
            answer->setText(inDisplayLanguage(window.controls(),
                                              "未能进入设定模式，请检查BMC状态等。",
                                              "Failed to enter the setting mode. Please check "
                                              "the BMC status,etc."));
            // Only a refusal raises the error notice.
            window.errors().raise();
        }
        // The outcome carries the text just set on the label, so the report reads the same as the
        // page.
        if (completes)
            window.requests().report(
                answer, accepted ? RequestOutcome::Done : RequestOutcome::Refused, answer->text());
    });
}

}  // namespace bms
