#pragma once

// Reads, writes and decodes the registers of one module window from its register table. The
// read and save buttons of the rows are connected here; replies on the window's channels are
// matched to rows by block and address and shown in the rows' value labels. What a table
// cannot say (a value that also feeds a computation, a write built from several inputs) the
// window adds through the reply hook and the send operations. A row's request waits under the
// shared deadline; a save the module acknowledged is read back when the row can be read.

#include <QByteArray>
#include <QString>

#include <QHash>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/read_all.h"
#include "modules/register_table.h"

class QLabel;
class QWidget;

namespace bms {

class ControlIndex;
class MainContext;
class ReadBackQueue;
struct CanFrame;

class RegisterEngine {
public:
    // Called after a value reply has been shown, for rows with a tag.
    using ReplyHook = std::function<void(const RegisterRow& row, const CanFrame& frame)>;

    // Finds every control the rows name (an unknown name stops the program) and connects the
    // read and save buttons. Rows that share a button are sent in table order.
    RegisterEngine(MainContext& main, const ControlIndex& controls,
                   std::span<const RegisterChannel> channels, std::span<const RegisterRow> rows);
    ~RegisterEngine();

    void setReplyHook(ReplyHook hook) { hook_ = std::move(hook); }

    // Channels marked byModule address this module number (0..15).
    void setModuleNumber(int number);
    int moduleNumber() const { return moduleNumber_; }

    // "Wait" into the row's label, then the read frame.
    void read(const RegisterRow& row);
    // Checks the row's editor by its rule and writes it; false, with the error notice and
    // nothing sent, when the input fails.
    bool save(const RegisterRow& row);
    // "Wait" into the row's label, then a write of the given word 2. The record of the write
    // names `valueSent`, or the editor's text when none is given.
    void write(const RegisterRow& row, const QString& word2, const QString& valueSent = {});
    // The value a word 2 stands for, as the row shows values: what a write the window computed
    // sends.
    QString shownValue(const RegisterRow& row, const QString& word2) const;
    // A frame on one of the channels, without placeholder.
    void send(int channel, const QString& word1, const QString& word2);
    void raiseError();

    // Decodes one received frame; false when its identifier is no reply of the window.
    bool decode(const CanFrame& frame);

    // The reads of a read-all: every row with a read button and a value label, in table order,
    // of the module selected now. A row whose turn comes after another module was selected is
    // not read.
    std::vector<ReadAllStep> readAllSteps();

    QLabel* label(const RegisterRow& row) const;
    // The row with this tag; the program stops when there is none.
    const RegisterRow& rowWithTag(int tag) const;

private:
    struct BoundRow {
        const RegisterRow* row;
        QLabel* label;
        QWidget* editor;
        bool edited = false;  // by the engineer since the last save
    };
    struct BoundChannel {
        const RegisterChannel* channel;
        quint32 request;
        quint32 reply;
        QByteArray requestText;
    };

    void bindChannels();
    void readBack(const RegisterRow& row);
    void watchEditor(std::size_t index);
    void followValue(const BoundRow& bound, const QString& shown) const;
    const BoundRow& bound(const RegisterRow& row) const;

    MainContext& main_;
    const ControlIndex& controls_;  // the window's, for the rows' titles
    std::vector<BoundChannel> channels_;
    std::vector<BoundRow> rows_;
    ReplyHook hook_;
    int moduleNumber_ = 0;
    std::unique_ptr<ReadBackQueue> readBacks_;
    QHash<const RegisterRow*, QString> sent_;  // the value last written, as the row shows it
};

}  // namespace bms
