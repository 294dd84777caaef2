#include "params/parameter_engine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "params/input_description.h"
#include "params/parameter_coding.h"

namespace bms {

ParameterEngine::ParameterEngine(MainContext& window)
    : QObject(&window.widget()), window_(window) {}

void ParameterEngine::addTable(std::span<const ParameterRow> rows) {
    const ControlIndex& main = window_.controls();
    for (const ParameterRow& row : rows) {
        BoundRow bound{&row, main.get<QLabel>(row.valueLabel), nullptr, nullptr, {}};
        if (row.editor) {
            if (row.items.empty())
                bound.edit = main.get<QLineEdit>(row.editor);
            else
                bound.combo = main.get<QComboBox>(row.editor);
        }
        if (QWidget* editor = bound.edit ? static_cast<QWidget*>(bound.edit) : bound.combo;
            editor && row.check != InputCheck::None)
            describeEditor(main, editor, acceptedInput(row));
        const std::size_t index = rows_.size();
        rows_.push_back(std::move(bound));
        const ParameterBlock& block = *row.block;
        if (block.readAnswer)
            listeners_[QString::fromLatin1(block.readAnswer)].push_back({index, Kind::Value});
        if (block.writeAnswer)
            listeners_[QString::fromLatin1(block.writeAnswer)].push_back(
                {index, Kind::Acknowledgement});
        connectButtons(index);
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
            if (!gate_ || gate_(row)) save(row);
        });
    }
}

void ParameterEngine::read(const ParameterRow& row) {
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        bound.value->setText(WaitText);
        const FrameWords words = readWords(row);
        window_.gateway().sendCanFrame(row.block->readRequest, words.word1.toLatin1(),
                                       words.word2.toLatin1());
    }
}

bool ParameterEngine::save(const ParameterRow& row) {
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        EditorContent content;
        if (bound.edit) content.text = bound.edit->text();
        if (bound.combo) {
            content.index = bound.combo->currentIndex();
            content.text = bound.combo->currentText();
        }
        const std::optional<FrameWords> words = saveWords(row, content);
        if (!words) {
            const QWidget* editor = bound.edit ? static_cast<QWidget*>(bound.edit) : bound.combo;
            window_.errors().raise(refusalOf(window_.controls(), row.place.captionLabel, editor));
            return false;
        }
        send(row, *words);
        return true;
    }
    return false;
}

bool ParameterEngine::save(const ParameterRow& row, const EditorContent& content) {
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        if (bound.edit) bound.edit->setText(content.text);
        if (bound.combo) bound.combo->setCurrentIndex(content.index);
    }
    return save(row);
}

void ParameterEngine::send(const ParameterRow& row, const FrameWords& words) {
    for (BoundRow& bound : rows_) {
        if (bound.row != &row) continue;
        bound.value->setText(WaitText);
        window_.gateway().sendCanFrame(row.block->writeRequest, words.word1.toLatin1(),
                                       words.word2.toLatin1());
    }
}

void ParameterEngine::decode(const CanFrame& frame) {
    const auto listeners = listeners_.constFind(QString(frame.id));
    if (listeners == listeners_.constEnd()) return;
    for (const Listener& listener : *listeners) {
        BoundRow& bound = rows_[listener.row];
        if (addressesRow(*bound.row, frame)) showAnswer(bound, listener.kind, frame);
    }
}

// A value that names nothing the row knows, and an acknowledgement that is not "AA" (unless
// the row shows "Error"), leave the label as it is.
void ParameterEngine::showAnswer(BoundRow& bound, Kind kind, const CanFrame& frame) {
    const ParameterRow& row = *bound.row;
    if (kind == Kind::Value) {
        const std::optional<QString> shown = shownValue(row, frame);
        if (!shown) return;
        // The label follows the language; what the row answered stays the text the form gives.
        bound.value->setText(translated(*shown, window_.controls()));
        if (bound.hook) bound.hook(valueField(row, frame));
        emit answered(&row, Answer::Value, *shown);
        return;
    }
    if (acknowledged(row, frame)) {
        bound.value->setText(QLatin1StringView(kDoneText));
        emit answered(&row, Answer::Done, bound.value->text());
        return;
    }
    if (row.showsError) {
        bound.value->setText(QLatin1StringView(kErrorText));
        window_.errors().raise();
    }
    emit answered(&row, Answer::Refused, bound.value->text());
}

void ParameterEngine::setValueHook(const char* valueLabel, ValueHook hook) {
    for (BoundRow& bound : rows_) {
        if (qstrcmp(bound.row->valueLabel, valueLabel) == 0) {
            bound.hook = std::move(hook);
            return;
        }
    }
    qFatal("no parameter row shows its value in %s", valueLabel);
}

}  // namespace bms
