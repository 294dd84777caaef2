/*
 * Binds each row of a register table to its controls, sends read and write frames on the window's
 * channels, and matches replies back to rows. Construction turns channels into numeric identifiers
 * and request texts and connects each row's buttons; setModuleNumber rebinds the channels marked
 * byModule. read and write put the wait text into the label and register the request with the
 * shared tracker before sending. decode shows the value, answers the request and, after an
 * acknowledged save, queues a read back. sent_ keeps the last written value in shown form so the
 * read back can compare against it.
 */
#include "modules/register_engine.h"

#include <QAbstractButton>
#include <QLabel>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/read_back.h"
#include "core/request_tracker.h"
#include "modules/indicators.h"

namespace bms {
namespace {

const QString kDoneText = QStringLiteral("Done");
// Word 2 of every read frame: eight zero hex digits.
const QString kReadValue = QStringLiteral("00000000");

// Channel identifiers are kept as numbers, so they can be compared with the parsed frame id in
// decode and have their low digit replaced in bindChannels.
quint32 identifier(const char* text) {
    return quint32(hexToInt(QLatin1StringView(text)));
}

}  // namespace

RegisterEngine::RegisterEngine(MainContext& main, const ControlIndex& controls,
                               std::span<const RegisterChannel> channels,
                               std::span<const RegisterRow> rows)
    : main_(main), controls_(controls), readBacks_(std::make_unique<ReadBackQueue>(main, nullptr)) {
    // Channels keep their table order, so a row's channel field is an index into channels_.
    for (const RegisterChannel& channel : channels)
        channels_.push_back({&channel, identifier(channel.request), identifier(channel.reply), {}});
    bindChannels();
    rows_.reserve(rows.size());
    for (const RegisterRow& row : rows) {
        // An editor is optional, and the input hint is set only when the row has a rule to check.
        QWidget* editor = row.editor ? controls.widget(QString::fromUtf8(row.editor)) : nullptr;
        if (editor && row.rule.kind != InputRule::Kind::None)
            setInputHint(editor, acceptedInput(row.rule, row.kind, row.unitCaption),
                         displayLanguage(main.controls()));
        // Buttons and rows_ refer to the table row by address, so the table must outlive the
        // engine.
        rows_.push_back(
            {&row, row.valueLabel ? controls.get<QLabel>(row.valueLabel) : nullptr, editor});
        // The editor watch captures an index rather than a pointer, because later push_backs may
        // move the BoundRow elements.
        watchEditor(rows_.size() - 1);
        if (row.readButton) {
            auto* button = controls.get<QAbstractButton>(row.readButton);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, &row] { read(row); });
        }
        if (row.saveButton) {
            auto* button = controls.get<QAbstractButton>(row.saveButton);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, &row] { save(row); });
        }
    }
}

RegisterEngine::~RegisterEngine() = default;

std::vector<ReadAllStep> RegisterEngine::readAllSteps() {
    std::vector<ReadAllStep> steps;
    for (const BoundRow& bound : rows_) {
        const RegisterRow* row = bound.row;
        // Rows without a read button or value label are skipped, as are rows whose read button is
        // hidden.
        if (!row->readButton || !bound.label ||
            controls_.widget(QString::fromUtf8(row->readButton))->isHidden())
            continue;
        // Each step captures the module number at build time; once another module is selected, the
        // step sends nothing and returns false.
        steps.push_back({bound.label, [this, row, module = moduleNumber_] {
                             if (moduleNumber_ != module) return false;
                             read(*row);
                             return true;
                         }});
    }
    return steps;
}

// Only the engineer's own changes count: typing and choosing, not what the program sets.
void RegisterEngine::watchEditor(std::size_t index) {
    QWidget* editor = rows_[index].editor;
    onEngineerChange(editor, editor, [this, index] { rows_[index].edited = true; });
}

// The editor shows what the module holds, so that a Save writes back what was read, unless the
// engineer typed or chose something since the last save.
void RegisterEngine::followValue(const BoundRow& bound, const QString& shown) const {
    if (!bound.edited && bound.row->saveButton) showInEditor(bound.editor, shown);
}

void RegisterEngine::setModuleNumber(int number) {
    moduleNumber_ = number;
    bindChannels();
}

void RegisterEngine::bindChannels() {
    for (BoundChannel& bound : channels_) {
        if (bound.channel->byModule) {
            // Only the low hex digit is replaced: with module 3, an identifier ending in 0 ends in
            // 3; the numbers 0..15 fit that digit.
            bound.request = (bound.request & ~0xFu) | quint32(moduleNumber_);
            bound.reply = (bound.reply & ~0xFu) | quint32(moduleNumber_);
        }
        // The request text is rebuilt for every channel, including those not addressed by module.
        bound.requestText = hex8(bound.request).toLatin1();
    }
}

const RegisterEngine::BoundRow& RegisterEngine::bound(const RegisterRow& row) const {
    // A row is found by its address, so it must come from this engine's own table; any other row
    // stops the program.
    for (const BoundRow& bound : rows_)
        if (bound.row == &row) return bound;
    qFatal("register row of %s is not in the window's table", row.valueLabel);
}

QLabel* RegisterEngine::label(const RegisterRow& row) const {
    return bound(row).label;
}

const RegisterRow& RegisterEngine::rowWithTag(int tag) const {
    for (const BoundRow& bound : rows_)
        if (bound.row->tag == tag) return *bound.row;
    qFatal("no register row with tag %d", tag);
}

void RegisterEngine::read(const RegisterRow& row) {
    // A row without a value label still sends its read, but nothing waits for the reply.
    if (QLabel* shown = label(row)) {
        main_.requests().startRead(shown);
        shown->setText(WaitText);
        readBacks_->startOver(shown);
    }
    send(row.channel, readWord1(row.read, row.block, row.address), kReadValue);
}

bool RegisterEngine::save(const RegisterRow& row) {
    const std::optional<QString> word2 = encodeInput(row.rule, row.kind, bound(row).editor);
    if (!word2) {
        // The notice uses the title's current text, which may be translated, so it names the row
        // as the engineer sees it.
        const QString caption = row.title ? controls_.get<QLabel>(row.title)->text() : QString();
        main_.errors().raise(
            refusalDetail(caption, bound(row).editor, displayLanguage(main_.controls())));
        return false;
    }
    write(row, *word2);
    return true;
}

void RegisterEngine::write(const RegisterRow& row, const QString& word2, const QString& valueSent) {
    const QString word1 = writeWord1(row.kind, row.block, row.address);
    // Clearing edited lets the reply to this write refill the editor again through followValue.
    for (BoundRow& each : rows_)
        if (each.row == &row) each.edited = false;
    if (QLabel* shown = label(row)) {
        main_.requests().startWrite(
            shown, valueSent.isNull() ? editorText(bound(row).editor) : valueSent,
            channels_[row.channel].requestText, word1.toLatin1(), word2.toLatin1());
        shown->setText(WaitText);
        readBacks_->startOver(shown);
        // The read back compares the module's answer against this shown form of word 2, not
        // against the editor text.
        sent_[&row] = shownValue(row, word2);
    }
    send(row.channel, word1, word2);
}

QString RegisterEngine::shownValue(const RegisterRow& row, const QString& word2) const {
    const QByteArray word = word2.toLatin1();
    return formatReply(row.format, row.kind, QLatin1StringView(word));
}

void RegisterEngine::send(int channel, const QString& word1, const QString& word2) {
    main_.gateway().sendCanFrame(channels_[channel].requestText, word1.toLatin1(),
                                 word2.toLatin1());
}

void RegisterEngine::raiseError() {
    main_.gateway().raiseError();
}

// A row that can be read, whose value shows, and whose write was acknowledged as "Done".
void RegisterEngine::readBack(const RegisterRow& row) {
    QLabel* shown = label(row);
    // A read back needs the verification setting, a read button, a ShowDone acknowledgement, a
    // value label and a recorded write; if any is missing, nothing happens.
    if (!main_.requests().verification() || !row.readButton || row.ack != AckReply::ShowDone ||
        !shown || !sent_.contains(&row) || sent_.value(&row).isNull())
        return;
    readBacks_->add(shown, sent_.value(&row), [this, &row] {
        send(row.channel, readWord1(row.read, row.block, row.address), kReadValue);
    });
}

bool RegisterEngine::decode(const CanFrame& frame) {
    const auto id = quint32(hexToInt(frame.id));
    int channel = -1;
    // The reply identifier decides the channel; if no channel matches, the frame belongs to
    // another window.
    for (int i = 0; i < int(channels_.size()); ++i)
        if (channels_[i].reply == id) channel = i;
    if (channel < 0) return false;
    const char* operation = channels_[channel].channel->replyOperation;
    // A frame on the channel with another operation code still counts as the window's, so it is
    // claimed and dropped.
    if (operation && frame.word1.sliced(0, 2) != QLatin1StringView(operation)) return true;

    const RegisterReply reply = classifyReply(frame.word1);
    for (const BoundRow& bound : rows_) {
        const RegisterRow& row = *bound.row;
        if (row.channel != channel || row.block != reply.block || row.address != reply.address)
            continue;
        if (reply.acknowledgement && row.ack != AckReply::AsValue) {
            // The module's answer carries no status: an acknowledgement is a success.
            const bool completes = bound.label && main_.requests().answer(bound.label);
            if (row.ack == AckReply::ShowDone && bound.label) bound.label->setText(kDoneText);
            if (completes) {
                main_.requests().report(bound.label, RequestOutcome::Done, bound.label->text());
                readBack(row);
            }
            continue;
        }
        const QString text = formatReply(row.format, row.kind, frame.word2);
        // When the read-back queue is waiting on this label, it takes the value and the label is
        // left to the queue; otherwise the reply is shown as an ordinary answer.
        const bool readBack = bound.label && !text.isNull() && readBacks_->take(bound.label, text);
        if (bound.label && !readBack) {
            main_.requests().answer(bound.label);
            // A null text leaves the label unchanged, but the request still counts as answered.
            if (!text.isNull()) {
                bound.label->setText(translated(text, displayLanguage(main_.controls())));
                followValue(bound, bound.label->text());
            }
            refreshFlash(bound.label, row.flash);
        }
        // The hook runs for tagged rows even when the row has no label or the reply fed a read
        // back.
        if (row.tag && hook_) hook_(row, frame);
    }
    return true;
}

}  // namespace bms
