/*
 * Binds each kRecordRows entry to its display label and connects its read button and, for
 * subtotals, its clear button. Read and clear both register with the request tracker, show the
 * wait text and send the row's request with unused words. A single decoder on the Records slot
 * then compares each incoming frame id with every row's read and clear answer ids. Clears require
 * the confirmation code and report their outcome once the tracker says the request completes.
 */
#include "monitor/records.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <vector>

#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/row_caption.h"
#include "core/bmc_words.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_log.h"
#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "monitor/confirmation_code.h"
#include "monitor/records_table.h"

namespace bms {
namespace {

QString recordText(RecordUnit unit, const CanFrame& frame) {
    // Word 1 holds the whole count. Seconds rows show it as is, while energy rows add word 2
    // divided by 1000, so 12 and 250.0 give "12.250".
    const std::int64_t whole = hexToInt(frame.word1);
    if (unit == RecordUnit::Seconds) return QString::number(whole);
    return formatDecimal3(double(whole) + double(hexToFloat(frame.word2)) / 1000);
}

// One counter's controls, found once.
struct BoundRecord {
    const RecordRow* row;
    RecordUnit unit;
    QLabel* display;
};

void read(MainContext& window, const BoundRecord& record) {
    // The read is registered before the label changes and the frame is sent.
    window.requests().startRead(record.display);
    record.display->setText(WaitText);
    window.gateway().sendCanFrame(record.row->readRequest, kUnusedWord, kUnusedWord);
}

void clear(MainContext& window, const BoundRecord& record, QLineEdit* confirmation) {
    // With a wrong code, an error naming the row's caption is raised and a message is logged in
    // the display language. Nothing is sent and the box keeps its text.
    if (confirmation->text() != ConfirmationCode) {
        window.errors().raise(
            wrongConfirmationCodeDetail(rowCaption(record.display), window.controls()));
        window.frameLog().logReceived(inDisplayLanguage(
            window.controls(), "请输入正确的确认码", "Please enter the correct confirmation code"));
        return;
    }
    // The code must be typed again for every clear.
    confirmation->clear();
    window.requests().startWrite(record.display, QStringLiteral("0"), record.row->clear.request,
                                 kUnusedWord, kUnusedWord);
    record.display->setText(WaitText);
    window.gateway().sendCanFrame(record.row->clear.request, kUnusedWord, kUnusedWord);
}

// A failed clear (status other than AA) shows "Error" with the error notice.
void decode(MainContext& window, const std::vector<BoundRecord>& records, const CanFrame& frame) {
    RequestTracker& requests = window.requests();
    for (const BoundRecord& record : records) {
        // Read answers are shown without a status check. The tracker's completion result is not
        // used for reads, so no report follows.
        if (frame.id == QLatin1StringView(record.row->readAnswer)) {
            requests.answer(record.display);
            record.display->setText(recordText(record.unit, frame));
        } else if (record.row->clear.answer &&
                   frame.id == QLatin1StringView(record.row->clear.answer)) {
            const bool completes = requests.answer(record.display);
            // The clear's status is in byte 0.
            const bool accepted = frame.byteText(0) == kAcceptedStatus;
            record.display->setText(accepted ? QStringLiteral("Done") : QStringLiteral("Error"));
            if (!accepted) window.errors().raise();
            if (completes)
                requests.report(record.display,
                                accepted ? RequestOutcome::Done : RequestOutcome::Refused,
                                record.display->text());
        }
    }
}

void connectButtons(MainContext& window, const BoundRecord& record) {
    const ControlIndex& main = window.controls();
    auto* readButton = main.get<QAbstractButton>(record.row->readButton);
    QObject::connect(readButton, &QAbstractButton::clicked, readButton,
                     [&window, record] { read(window, record); });
    // Lifetime counters get only the read connection.
    if (!record.row->clear.button) return;
    auto* clearButton = main.get<QAbstractButton>(record.row->clear.button);
    auto* confirmation = main.get<QLineEdit>(record.row->clear.confirmation);
    QObject::connect(clearButton, &QAbstractButton::clicked, clearButton,
                     [&window, record, confirmation] { clear(window, record, confirmation); });
}

}  // namespace

void installRecords(MainContext& window) {
    std::vector<BoundRecord> records;
    for (const RecordRow& row : kRecordRows) {
        // The row's group index picks the unit that recordText uses for this counter.
        records.push_back(
            {&row, kRecordGroups[row.group].unit, window.controls().get<QLabel>(row.display)});
        // The button lambdas copy the BoundRecord, so later push_back reallocations do not affect
        // them.
        connectButtons(window, records.back());
    }
    window.router().setDecoder(DecoderSlot::Records,
                               [&window, records = std::move(records)](const CanFrame& frame) {
                                   decode(window, records, frame);
                               });
}

}  // namespace bms
