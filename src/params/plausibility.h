#pragma once

// Limits and thresholds of the same quantity on the parameter pages: a threshold should lie
// between the minimum and the maximum limit. A save that breaks this order, against the values
// last read, is asked about first in a panel of the main window; confirmed it goes out as it
// is, cancelled nothing is sent. Nothing the rows' own checks accept is refused.

#include <QHash>
#include <QObject>
#include <QString>

#include <span>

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

    // True when the row's save may go out now; false when the panel asks first.
    bool allowsSave(const ParameterRow& row);

private:
    QString conflicts(const ParameterRow& row, double value) const;
    void remember(const ParameterRow* row, const QString& shown);

    MainContext& window_;
    ParameterEngine& engine_;
    QFrame* panel_;
    QLabel* question_;
    const ParameterRow* pending_ = nullptr;
    QHash<QString, double> lastRead_;  // by value label
};

}  // namespace bms
