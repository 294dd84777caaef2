/*
 * Connects the charging module's own buttons to CAN requests and turns the module's answers into
 * label text. The constructor fetches the labels by name and wires each button through `ask`. A
 * click registers a read or a write with the request tracker, shows the wait text and sends the
 * frame. `decode` receives the answer frames, picks the label by frame id, tells the tracker it
 * was answered and formats the bytes. Some labels are shared: the pause state label serves one
 * read and two commands, and one 09A1FA33 answer fills both current labels.
 */
#include "params/charging_module.h"

#include <QAbstractButton>
#include <QLabel>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "params/parameter_row.h"

namespace bms {
namespace {

constexpr const char* kNotRead = "Not read";

}  // namespace

// Parenting to the window's widget ties the lifetime of this object, and so of its connections, to
// that widget. Every label looked up here must already exist under that name.
ChargingModule::ChargingModule(MainContext& window)
    : QObject(&window.widget()),
      window_(window),
      pauseState_(window.controls().get<QLabel>(kPauseStateReading.label)),
      socketTemperatures_(window.controls().get<QLabel>(kSocketTemperatureReading.label)),
      portCurrent_(window.controls().get<QLabel>(kPortCurrentReading.label)),
      calibrationCurrent_(
          window.controls().get<QLabel>("独立的直流充电口电流检测标定界面_实时电流值显示标签")),
      reset_(window.controls().get<QLabel>("复位充电故障状态显示标签")) {
    ask(kPauseStateReading.button, "09A0FA22", "FFFFFFFF", pauseState_);
    // Pause and continue write the same id and differ only in the second byte of word 1. Both wait
    // on the pause state label, which the 09A1FA25 acknowledgement then fills.
    ask("控制充电机暂停充电按钮", "09A0FA24", "0100FFFF", pauseState_, "暂停");
    ask("控制充电机继续充电按钮", "09A0FA24", "0101FFFF", pauseState_, "继续");
    ask(kSocketTemperatureReading.button, "09A0FA30", "FFFFFFFF", socketTemperatures_);
    ask(kPortCurrentReading.button, "09A0FA32", "FFFFFFFF", portCurrent_);
    // Two buttons send the same 09A0FA32 request but wait on different labels. Because `decode`
    // answers both labels for each 09A1FA33, either button's request is completed by the one
    // answer.
    ask("读直流充电口独立电流检测标定界面_实时电流值按钮", "09A0FA32", "FFFFFFFF",
        calibrationCurrent_);
    ask("复位充电故障状态按钮", "09A0FA0E", "00FFFFFF", reset_, "复位");
}

void ChargingModule::ask(const char* button, const char* id, const char* word1, QLabel* waiting,
                         const char* command) {
    // The lambda stores the raw pointers, so each argument must outlive the connection. Every
    // caller passes string literals or fields of the constexpr readings.
    connect(window_.controls().get<QAbstractButton>(button), &QAbstractButton::clicked, this,
            [this, id, word1, waiting, command] {
                // A write passes its record word and the frame's three parts to the tracker, while
                // a read only names the label it waits on. Word 2 is "FFFFFFFF" on every request
                // sent here.
                if (command)
                    window_.requests().startWrite(waiting, QString::fromUtf8(command), id, word1,
                                                  "FFFFFFFF");
                else
                    window_.requests().startRead(waiting);
                waiting->setText(WaitText);
                window_.gateway().sendCanFrame(id, word1, "FFFFFFFF");
            });
}

// A command's acknowledgement: "Done" (or the module's own words) for its status AA, "Error"
// with the error notice for any other.
void ChargingModule::acknowledge(QLabel* label, bool accepted, const QString& shown) {
    RequestTracker& requests = window_.requests();
    const bool completes = requests.answer(label);
    // The label is set before `report`, so the reported text is the one now shown: `shown` on
    // acceptance, the error text otherwise.
    label->setText(accepted ? shown : QLatin1StringView(kErrorText));
    if (!accepted) window_.errors().raise();
    // Only an answer that completes a tracked request is reported. An unrequested acknowledgement
    // still updates the label and can still raise the error notice.
    if (completes)
        requests.report(label, accepted ? RequestOutcome::Done : RequestOutcome::Refused,
                        label->text());
}

void ChargingModule::decode(const CanFrame& frame) {
    RequestTracker& requests = window_.requests();
    if (frame.id == QLatin1StringView("09A1FA23")) {
        // The read answers ignore the return value of `answer`, unlike `acknowledge`, and reach
        // `report` only through the tracker itself.
        requests.answer(pauseState_);
        showPauseState(frame);
    } else if (frame.id == QLatin1StringView("09A1FA25")) {
        acknowledge(pauseState_, frame.byteText(0) == kAcceptedStatus,
                    QLatin1StringView(kDoneText));
    } else if (frame.id == QLatin1StringView("09A1FA31")) {
        requests.answer(socketTemperatures_);
        showSocketTemperatures(frame);
    } else if (frame.id == QLatin1StringView("09A1FA33")) {
        requests.answer(portCurrent_);
        requests.answer(calibrationCurrent_);
        showPortCurrent(frame);
    } else if (frame.id == QLatin1StringView("09A1FA0F")) {
        // Only answers with "00" in byte 0 are treated as the reset acknowledgement, and its
        // status is in byte 1. Any other byte 0 leaves the label and the tracker untouched.
        if (frame.byteText(0) == QLatin1StringView("00"))
            acknowledge(reset_, frame.byteText(1) == kAcceptedStatus,
                        translated("Module is received", window_.controls()));
    }
}

// Byte 0 "01": the charger reported its state in byte 1, "01" while it charges.
void ChargingModule::showPauseState(const CanFrame& frame) {
    // When byte 0 is not "01", the label shows the translated "Not read". Otherwise byte 1 of "01"
    // shows "Continue" and any other value shows "Pause".
    if (frame.byteText(0) != QLatin1StringView("01")) {
        pauseState_->setText(translated(kNotRead, window_.controls()));
        return;
    }
    pauseState_->setText(translated(
        frame.byteText(1) == QLatin1StringView("01") ? "Continue" : "Pause", window_.controls()));
}

// Byte 0: the number of sensors; bytes 1 and 2 their temperatures.
void ChargingModule::showSocketTemperatures(const CanFrame& frame) {
    const QLatin1StringView sensors = frame.byteText(0);
    const QString first = QStringLiteral("1: ") + hexToInt8Text(frame.byteText(1));
    // A count other than "00", "01" or "02" leaves the label as it was, still showing the wait
    // text. For "01" the result reads "1: t,  2: No Sensor", where t is byte 1 as a signed byte.
    if (sensors == QLatin1StringView("00"))
        socketTemperatures_->setText(translated("No Sensor", window_.controls()));
    else if (sensors == QLatin1StringView("01"))
        socketTemperatures_->setText(first + QStringLiteral(",  2: ") +
                                     translated("No Sensor", window_.controls()));
    else if (sensors == QLatin1StringView("02"))
        socketTemperatures_->setText(first + QStringLiteral(",  2: ") +
                                     hexToInt8Text(frame.byteText(2)));
}

// Byte 0: how the module measures; only mode 01 measures the port itself. The calibration
// group shows the reading in every mode.
void ChargingModule::showPortCurrent(const CanFrame& frame) {
    // Word 2 is read as a single-precision value. Mode "01" shows it with 3 decimals and modes
    // "00" and "02" show "Not used". Any other mode leaves `portCurrent_` unchanged, while the
    // calibration label always gets 4 decimals.
    const double amperes = hexToFloat(frame.word2);
    const QLatin1StringView mode = frame.byteText(0);
    if (mode == QLatin1StringView("01"))
        portCurrent_->setText(formatDecimal3(amperes));
    else if (mode == QLatin1StringView("00") || mode == QLatin1StringView("02"))
        portCurrent_->setText(translated("Not used", window_.controls()));
    calibrationCurrent_->setText(formatDecimal(amperes, 4));
}

}  // namespace bms
