#pragma once

// The read-back after a save: a window's saved rows are read again one at a time. The label
// keeps "Done"; its tool tip says what was read back, and a value other than the one sent (both
// as the row shows values) turns the label red and raises the error notice. A read-back without
// answer says so in the tool tip and proves nothing either way.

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

    // Queues the read-back of the row shown in `label`, which `sendRead` asks for.
    void add(QLabel* label, const QString& expected, std::function<void()> sendRead);
    // An answer with `value` for the row of `label`: true when it was the read-back's, which it
    // completes; the caller then leaves the label alone.
    bool take(QLabel* label, const QString& value);
    // A new request of the row: its read-back, if still to come, is dropped, and what its last
    // read-back said is forgotten.
    void startOver(QLabel* label);

private:
    struct Entry {
        QLabel* label;
        QString expected;
        std::function<void()> sendRead;
    };

    void startNext();
    void finish(const std::optional<QString>& value);
    QString mismatchDetail(const Entry& entry, const QString& readBack) const;

    MainContext& main_;
    std::vector<Entry> entries_;  // the first is being read
};

}  // namespace bms
