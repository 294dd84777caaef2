#pragma once

// The one engine behind every parameter row: Read writes "Wait" and sends the row's read
// request; Save checks the editor, writes "Wait" and sends the write request, or raises the
// error and sends nothing; and one classifier turns every answer of a row's block into the
// value, "Done" or "Error" (with the error notice) in that row's value label. Answers are shown
// whenever they arrive, asked for or not; an identifier is compared exactly, so lower-case hex
// matches nothing. Every request waits for its answer under the shared deadline ("No answer").
//
// A read answer also goes into the row's editor, unless the engineer has changed the editor
// since the last save: a combo box picks the item that saves the value read, an edit box gets
// the value as exactly as the BMC holds it, never a rounded display of it. A save that was
// acknowledged is read back when the row can be read and verification is on, one row at a
// time: the label keeps "Done", its tool tip shows the value read back, and a value other than
// the one sent (compared as the words of the row's coding, not as the row shows values) turns
// the label red and raises the error notice.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/can_frame.h"
#include "core/read_back.h"
#include "params/parameter_coding.h"
#include "params/parameter_row.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace bms {

class MainContext;

class ParameterEngine : public QObject {
    Q_OBJECT
public:
    explicit ParameterEngine(MainContext& window);

    // Finds the controls of every row and connects its buttons.
    void addTable(std::span<const ParameterRow> rows);

    void read(const ParameterRow& row);
    // False when the editor's content fails the row's check: the error is raised and nothing
    // is sent.
    bool save(const ParameterRow& row);
    // Puts `content` into the row's editor, then saves as the row's button does.
    bool save(const ParameterRow& row, const EditorContent& content);
    // A write whose words a page computed: "Wait" into the row's label, then the row's write
    // request with these words. Its read-back looks for the value field sent.
    void send(const ParameterRow& row, const FrameWords& words);
    // The same for a write whose value the row does not read back as sent (a calibration sends
    // a scale and reads back a range): `matches` tests the value field read back; without it
    // there is nothing to compare and the row is not read back.
    void send(const ParameterRow& row, const FrameWords& words, ReadBackQueue::Check matches);
    // The value field the row last read since its last write; none when not read since.
    std::optional<QString> lastRead(const ParameterRow& row) const;
    // Asked before a save button saves its row: false holds the save back, and whoever said
    // so saves the row later or not at all. Saves that do not come from a button are not asked.
    using SaveGate = std::function<bool(const ParameterRow& row)>;
    void setSaveGate(SaveGate gate) { gate_ = std::move(gate); }
    // Every row of the block that answers on this identifier.
    void decode(const CanFrame& frame);

    // Runs after a value answer of the row with this value label has been shown, with the
    // answer's value field.
    using ValueHook = std::function<void(QLatin1StringView field)>;
    void setValueHook(const char* valueLabel, ValueHook hook);

    // What an answer said of a row. A refusal is an acknowledgement without "AA": the label
    // shows "Error" only in the rows that say so, but whoever waits for the write learns of it.
    enum class Answer { Value, Done, Refused };

signals:
    // An answer of this row arrived; `shown` is what its value label now shows.
    void answered(const bms::ParameterRow* row, bms::ParameterEngine::Answer answer,
                  const QString& shown);

private:
    struct BoundRow {
        const ParameterRow* row;
        QLabel* value;
        QLineEdit* edit;
        QComboBox* combo;
        ValueHook hook;
        bool edited = false;  // by the engineer since the last save
    };

    enum class Kind { Value, Acknowledgement };
    struct Listener {
        std::size_t row;  // index into rows_
        Kind kind;
    };

    void connectButtons(std::size_t index);
    void watchEditor(BoundRow& bound);
    void showAnswer(BoundRow& bound, Kind kind, const CanFrame& frame);
    void showValue(BoundRow& bound, const QString& shown, const CanFrame& frame);
    void followValue(BoundRow& bound, const CanFrame& frame);
    EditorContent contentOf(const BoundRow& bound) const;
    void readBack(std::size_t index);

    MainContext& window_;
    std::vector<BoundRow> rows_;
    QHash<QString, std::vector<Listener>> listeners_;  // by answer identifier
    // What a read-back of each row's last write must find; none: nothing to compare.
    QHash<std::size_t, ReadBackQueue::Check> expected_;
    QHash<std::size_t, QString> written_;  // the value sent, as the journal has it
    // The value field each row last read since its last write.
    QHash<std::size_t, QString> lastRead_;
    ReadBackQueue* readBacks_;
    SaveGate gate_;
};

}  // namespace bms
