#pragma once

// The read-back after a save: a window's saved rows are read again one at a time. The label
// keeps "Done"; its tool tip says what was read back, and a value other than the one sent turns
// the label red and raises the error notice. Whoever queues a read-back says what counts as the
// value sent: the same text, or a test of the value as the row codes it (a display rounds, so
// two values that show alike may differ). A read-back without answer says so in the tool tip
// and proves nothing either way.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace bms {

class MainContext;

class ReadBackQueue : public QObject {
    Q_OBJECT
public:
    ReadBackQueue(MainContext& main, QObject* parent);

    // Whether what a read-back found, as given to take(), is the value sent.
    using Check = std::function<bool(const QString& found)>;

    // Queues the read-back of the row shown in `label`, which `sendRead` asks for; it matches
    // when it finds `expected`.
    void add(QLabel* label, const QString& expected, std::function<void()> sendRead);
    // The same with a test of what was found; `written` names the value sent in the notice.
    void add(QLabel* label, const QString& written, Check matches, std::function<void()> sendRead);
    // An answer with `value` for the row of `label`: true when it was the read-back's, which it
    // completes; the caller then leaves the label alone.
    bool take(QLabel* label, const QString& value) { return take(label, value, value); }
    // The same where the value is shown as `shown` but checked as `found`.
    bool take(QLabel* label, const QString& shown, const QString& found);
    // A new request of the row: its read-back, if still to come, is dropped, and what its last
    // read-back said is forgotten.
    void startOver(QLabel* label);

private:
    struct Entry {
        QLabel* label;
        QString written;
        Check matches;
        std::function<void()> sendRead;
    };

    void startNext();
    // `value` and `found` are none when the read-back got no answer.
    void finish(const std::optional<QString>& value, const std::optional<QString>& found);
    QString mismatchDetail(const Entry& entry, const QString& readBack) const;

    MainContext& main_;
    std::vector<Entry> entries_;  // the first is being read
};

}  // namespace bms
