/*
 * Binds each parameter row to its widgets and routes its requests and answers through them.
 * addTable must run first: it stores one BoundRow per row and registers listeners under the
 * block's read and write answer identifiers, and a row's position in rows_ is the key of
 * expected_, written_ and lastRead_. read and save send frames and put "Wait" into the label;
 * decode looks the frame's identifier up, and showAnswer either passes a value to the read-back
 * queue or to the label and editor, or treats the frame as an acknowledgement that may start a
 * read-back of the write.
 */
#include "params/parameter_engine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/request_tracker.h"
#include "params/editor_content.h"
#include "params/input_description.h"
#include "params/parameter_coding.h"

namespace bms {

ParameterEngine::ParameterEngine(MainContext& window)
    : QObject(&window.widget()), window_(window), readBacks_(new ReadBackQueue(window, this)) {}

void ParameterEngine::addTable(std::span<const ParameterRow> rows) {
    const ControlIndex& main = window_.controls();
    // The connections capture the rows of the span, not BoundRow references, so the span's rows
    // must outlive the engine while rows_ may reallocate freely.
    rows_.reserve(rows_.size() + rows.size());
    for (const ParameterRow& row : rows) {
        BoundRow bound{&row, main.get<QLabel>(row.valueLabel), nullptr, nullptr, {}};
        if (row.editor) {
            // A row with items gets a combo box, any other a line edit, matching how the layout
            // builds the editor.
            if (row.items.empty())
                bound.edit = main.get<QLineEdit>(row.editor);
            else
                bound.combo = main.get<QComboBox>(row.editor);
        }
        // Rows with no input check get no description of accepted input.
        if (QWidget* editor = bound.edit ? static_cast<QWidget*>(bound.edit) : bound.combo;
            editor && row.check != InputCheck::None)
            describeEditor(main, editor, acceptedInput(row));
        // The index the row is about to take, shared by its listeners and by the hash maps.
        const std::size_t index = rows_.size();
        rows_.push_back(std::move(bound));
        const ParameterBlock& block = *row.block;
        if (block.readAnswer)
            listeners_[QString::fromLatin1(block.readAnswer)].push_back({index, Kind::Value});
        if (block.writeAnswer)
            listeners_[QString::fromLatin1(block.writeAnswer)].push_back(
                {index, Kind::Acknowledgement});
        connectButtons(index);
        // The marker captures only the row pointer, so a later push_back that moves rows_ leaves
        // it valid.
        watchEditor(rows_.back());
    }
}

void ParameterEngine::connectButtons(std::size_t index) {
    const ControlIndex& main = window_.controls();
    const ParameterRow& row = *rows_[index].row;
    if (row.readButton) {
        auto* button = main.get<QAbstractButton>(row.readButton);
        connect(button, &QAbstractButton::clicked, this, [this, &row] { read(row); });
    }
    if (row.saveButton) {
        auto* button = main.get<QAbstractButton>(row.saveButton);
        connect(button, &QAbstractButton::clicked, this, [this, &row] {
            // Without a gate every click saves; a gate that answers false holds the save back.
            if (!gate_ || gate_(row)) save(row);
        });
    }
}

// Only the engineer's own changes count: typing and choosing, not what the program sets.
void ParameterEngine::watchEditor(BoundRow& bound) {
    const ParameterRow* row = bound.row;
    // Every binding of the same row counts as edited, so a row added twice is marked in both.
    const auto mark = [this, row] {
        for (BoundRow& each : rows_)
            if (each.row == row) each.edited = true;
    };
    onEngineerChange(bound.edit, this, mark);
    onEngineerChange(bound.combo, this, mark);
}

void ParameterEngine::read(const ParameterRow& row) {
    // Each binding of the row sends its own read request.
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        window_.requests().startRead(bound.value);
        bound.value->setText(WaitText);
        readBacks_->startOver(bound.value);
        const FrameWords words = readWords(row);
        window_.gateway().sendCanFrame(row.block->readRequest, words.word1.toLatin1(),
                                       words.word2.toLatin1());
    }
}

// A combo box fills both index and text; an edit box only the text, leaving index at -1.
EditorContent ParameterEngine::contentOf(const BoundRow& bound) const {
    EditorContent content;
    if (bound.edit) content.text = bound.edit->text();
    if (bound.combo) {
        content.index = bound.combo->currentIndex();
        content.text = bound.combo->currentText();
    }
    return content;
}

bool ParameterEngine::save(const ParameterRow& row) {
    // Only the first binding's editor is checked; send then writes every binding of the row.
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        const std::optional<FrameWords> words = saveWords(row, contentOf(bound));
        if (!words) {
            const QWidget* editor = bound.edit ? static_cast<QWidget*>(bound.edit) : bound.combo;
            // The refusal names the row's caption label and the editor that was refused.
            window_.errors().raise(refusalOf(window_.controls(), row.place.captionLabel, editor));
            return false;
        }
        send(row, *words);
        return true;
    }
    // The row was never added.
    return false;
}

// The editors are set by the program, which watchEditor ignores, so the edited mark does not
// change.
bool ParameterEngine::save(const ParameterRow& row, const EditorContent& content) {
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        if (bound.edit) bound.edit->setText(content.text);
        if (bound.combo) bound.combo->setCurrentIndex(content.index);
    }
    return save(row);
}

void ParameterEngine::send(const ParameterRow& row, const FrameWords& words) {
    // The words of the write read as an answer would be: the field a read-back must find.
    const QByteArray word1 = words.word1.toLatin1();
    const QByteArray word2 = words.word2.toLatin1();
    // A frame shaped like an answer lets valueField cut the same digits a read answer would give:
    // word 1 "0A0100FF" of an Unsigned16 row gives "0100".
    const CanFrame asAnswer{QLatin1StringView(row.block->writeRequest), QLatin1StringView(word1),
                            QLatin1StringView(word2)};
    // The read-back compares the field text exactly with what was sent.
    send(row, words, [sent = QString(valueField(row, asAnswer))](const QString& found) {
        return found == sent;
    });
}

void ParameterEngine::send(const ParameterRow& row, const FrameWords& words,
                           ReadBackQueue::Check matches) {
    const QByteArray word1 = words.word1.toLatin1();
    const QByteArray word2 = words.word2.toLatin1();
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        BoundRow& bound = rows_[index];
        if (bound.row != &row) continue;
        // An empty check means there is nothing to compare, and showAnswer then starts no
        // read-back.
        expected_[index] = matches;
        // lastRead reports none until an answer arrives after this write.
        lastRead_.remove(index);
        // After a save, read answers fill the editor again.
        bound.edited = false;
        const EditorContent content = contentOf(bound);
        // The editor's text is kept, not the field, for the journal and the read-back.
        written_[index] = content.text;
        window_.requests().startWrite(bound.value, content.text, row.block->writeRequest, word1,
                                      word2);
        bound.value->setText(WaitText);
        readBacks_->startOver(bound.value);
        window_.gateway().sendCanFrame(row.block->writeRequest, word1, word2);
    }
}

std::optional<QString> ParameterEngine::lastRead(const ParameterRow& row) const {
    for (std::size_t index = 0; index < rows_.size(); ++index)
        if (rows_[index].row == &row && lastRead_.contains(index)) return lastRead_.value(index);
    return std::nullopt;
}

void ParameterEngine::decode(const CanFrame& frame) {
    // Identifiers are compared as exact strings; frames of unlisted identifiers are dropped.
    const auto listeners = listeners_.constFind(QString(frame.id));
    if (listeners == listeners_.constEnd()) return;
    for (const Listener& listener : *listeners) {
        BoundRow& bound = rows_[listener.row];
        // Every listener of the identifier sees the frame, but only rows whose selector matches
        // show it.
        if (addressesRow(*bound.row, frame)) showAnswer(bound, listener.kind, frame);
    }
}

// A value that names nothing the row knows leaves the label as it is.
void ParameterEngine::showAnswer(BoundRow& bound, Kind kind, const CanFrame& frame) {
    const ParameterRow& row = *bound.row;
    RequestTracker& requests = window_.requests();
    // The pointer difference recovers the row's index, since bound is an element of rows_.
    const std::size_t index = std::size_t(&bound - rows_.data());
    if (kind == Kind::Value) {
        const std::optional<QString> shown = shownValue(row, frame);
        // A value the row does not know changes nothing, not even lastRead_ or the request
        // tracker.
        if (!shown) return;
        const QString field(valueField(row, frame));
        // Recorded before the read-back test, so a read-back's answer also counts as the last
        // read.
        lastRead_[index] = field;
        // When the queue takes the answer as its read-back, the label is left to the queue; the
        // editor and hook still follow, but no request is answered and no signal is emitted.
        if (readBacks_->take(bound.value, exactValue(row, frame).value_or(*shown), field)) {
            followValue(bound, frame);
            if (bound.hook) bound.hook(valueField(row, frame));
            return;
        }
        // Otherwise the answer ends a pending read, if one waits.
        requests.answer(bound.value);
        showValue(bound, *shown, frame);
        return;
    }
    // Whether a request was waiting decides if an outcome is reported and a read-back started; an
    // unasked acknowledgement still updates the label and is signalled.
    const bool completes = requests.answer(bound.value);
    if (acknowledged(row, frame)) {
        bound.value->setText(QLatin1StringView(kDoneText));
        if (completes) {
            requests.report(bound.value, RequestOutcome::Done, bound.value->text());
            // A read-back needs verification on, a readable block and a non-empty check from the
            // last send.
            if (requests.verification() && row.block->readRequest && expected_.value(index))
                readBack(index);
        }
        emit answered(&row, Answer::Done, bound.value->text());
        return;
    }
    bound.value->setText(QLatin1StringView(kErrorText));
    window_.errors().raise();
    if (completes) requests.report(bound.value, RequestOutcome::Refused, bound.value->text());
    emit answered(&row, Answer::Refused, bound.value->text());
}

void ParameterEngine::showValue(BoundRow& bound, const QString& shown, const CanFrame& frame) {
    const ParameterRow& row = *bound.row;
    // The label follows the language; what the row answered stays the text the form gives.
    bound.value->setText(translated(shown, window_.controls()));
    followValue(bound, frame);
    if (bound.hook) bound.hook(valueField(row, frame));
    // The signal carries the untranslated text, not what the label shows.
    emit answered(&row, Answer::Value, shown);
}

// The editor shows what the BMC holds, so that a Save writes back what was read, unless the
// engineer typed or chose something since the last save. A combo box shows the item whose save
// sends the value; a value that none sends leaves no item chosen, so that no Save writes an
// item the BMC does not hold.
void ParameterEngine::followValue(BoundRow& bound, const CanFrame& frame) {
    // Rows without a save button and editors the engineer changed are left alone.
    if (bound.edited || !bound.row->saveButton) return;
    // The exact value, not the shown one, so an edit box gets "380.26" rather than "380.3".
    const std::optional<QString> exact = exactValue(*bound.row, frame);
    if (!exact) return;
    const EditorContent content = editorContentShowing(*bound.row, *exact);
    if (bound.edit) bound.edit->setText(content.text);
    if (bound.combo) bound.combo->setCurrentIndex(content.index);
}

void ParameterEngine::readBack(std::size_t index) {
    const ParameterRow& row = *rows_[index].row;
    // The queue sends the read request through this callback when the row's turn comes, one row at
    // a time.
    readBacks_->add(rows_[index].value, written_.value(index), expected_.value(index),
                    [this, &row] {
                        const FrameWords words = readWords(row);
                        window_.gateway().sendCanFrame(
                            row.block->readRequest, words.word1.toLatin1(), words.word2.toLatin1());
                    });
}

void ParameterEngine::setValueHook(const char* valueLabel, ValueHook hook) {
    for (BoundRow& bound : rows_) {
        // The first row with this label name takes the hook; no match ends the program through
        // qFatal.
        if (qstrcmp(bound.row->valueLabel, valueLabel) == 0) {
            bound.hook = std::move(hook);
            return;
        }
    }
    qFatal("no parameter row shows its value in %s", valueLabel);
}

}  // namespace bms
