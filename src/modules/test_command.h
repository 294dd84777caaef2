#pragma once

// A test command sent every second while its "定时发送" check box is ticked: a current in
// data word 1 and a voltage in data word 2, as singles. The inputs are checked and taken when
// the box is ticked; a failed check raises the error notice and leaves the box unticked. The
// identifier is chosen afresh at every send, so a change of target takes effect at once.

#include <QByteArray>
#include <QObject>

#include <functional>

#include "controls/period_timer.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace bms {

class ControlIndex;
class MainContext;

class TestCommand : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 1000;
    // The identifier the command goes to, asked at every send.
    using IdChooser = std::function<QByteArray()>;

    TestCommand(MainContext& main, const ControlIndex& controls, IdChooser chooseId,
                QObject* parent);
    PeriodTimer& timer() { return timer_; }

    // The group box "定时发送" lives in: current and voltage boxes and the check box.
    static void addControls(QWidget* group);

private:
    void toggled(bool on);
    void send();

    MainContext& main_;
    QAbstractButton* periodic_;
    QLineEdit* current_;
    QLineEdit* voltage_;
    IdChooser chooseId_;
    const ControlIndex& controls_;  // the window's, for the boxes' captions
    PeriodTimer timer_;
    QByteArray currentWord_;
    QByteArray voltageWord_;
};

}  // namespace bms
