#pragma once

// Limits and thresholds of the same quantity on the parameter pages: a threshold should lie
// between the minimum and the maximum limit. A save that breaks this order, against the values
// last read, is asked about first in a panel of the main window; confirmed, the value asked
// about goes out, cancelled nothing is sent. Nothing the rows' own checks accept is refused.
//
// The panel holds one question at a time: a second save that would be asked about is refused
// with the error notice naming what still waits, never dropped without a word. A sequence that
// saves several rows asks once, before its first write, comparing its own values with each
// other (and with the values last read of rows it does not save).

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QFrame;
class QLabel;

namespace bms {

class MainContext;
class ParameterEngine;
struct ParameterRow;

// The rows of one quantity, by their value labels.
struct LimitFamily {
    const char* maximum;
    const char* minimum;
    std::span<const char* const> thresholds;
};
std::span<const LimitFamily> limitFamilies();

// The panel with its question and buttons, hidden until a save is asked about.
QFrame* buildPlausibilityPanel();

class PlausibilityGuard : public QObject {
    Q_OBJECT
public:
    PlausibilityGuard(MainContext& window, ParameterEngine& engine);

    // True when the row's save may go out now; false when the panel asks first, or refuses it
    // because another question waits.
    bool allowsSave(const ParameterRow& row);

    // A row a sequence saves, with the text its editor holds when the sequence starts.
    struct PlannedSave {
        const ParameterRow* row;
        QString text;
    };
    // Asks once about a sequence's saves, named by `caption`. `decided` runs with true at once
    // when nothing conflicts, or when the panel is confirmed; with false when it is cancelled.
    // False, with the error notice, when another question waits: `decided` never runs. From
    // then until endSequence, a planned row whose editor still holds its planned text is saved
    // without asking, and every comparison takes the planned values as the ones the BMC holds.
    bool askForSequence(const QString& caption, std::vector<PlannedSave> saves,
                        std::function<void(bool)> decided);
    // The sequence ended, or its window went away: a question it left open is withdrawn.
    void endSequence();

private:
    struct Question {
        const ParameterRow* row = nullptr;  // a held save, or
        QString sequence;                   // a sequence waiting to start
        QString text;                       // the value asked about
        std::vector<PlannedSave> saves;
        std::function<void(bool)> decided;
    };

    // A value to compare with, by value label: the last read, or a planned one over it.
    struct Known {
        double value;
        int planned;  // the index of its planned save, -1 for a value read
    };
    QHash<QString, Known> knownValues(const std::vector<PlannedSave>& saves) const;
    // One line for each known value that `value` would pass; a planned one before `plannedAs`
    // has already been compared with this row.
    QString conflicts(const ParameterRow& row, double value, const QHash<QString, Known>& known,
                      int plannedAs = -1) const;
    QString sequenceConflicts(const std::vector<PlannedSave>& saves) const;
    bool refuseWhileAsking();
    void ask(Question question, const QString& lines);
    void confirm();
    void cancel();
    QString editorText(const ParameterRow& row) const;
    void remember(const ParameterRow* row, const QString& shown);

    MainContext& window_;
    ParameterEngine& engine_;
    QFrame* panel_;
    QLabel* question_;
    std::optional<Question> pending_;
    std::vector<PlannedSave> planned_;  // of the running sequence
    QHash<QString, double> lastRead_;   // by value label
};

}  // namespace bms
