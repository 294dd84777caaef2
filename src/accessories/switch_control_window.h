#pragma once

// SwitchControlWindow: the switch-output module. Page "基本控制" switches outputs 0 to 7 on,
// off or on for a time; page "指定控制" does the same for any output 0 to 255; page
// "设置地址编号" reads the version and reads and writes two stored settings.

#include <QWidget>

#include <memory>

class QLabel;

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;

class SwitchControlWindow : public QWidget {
    Q_OBJECT
public:
    explicit SwitchControlWindow(MainContext& main, QWidget* parent = nullptr);
    ~SwitchControlWindow() override;

    void decode(const CanFrame& frame);

private:
    QWidget* buildRowsPage();
    QWidget* buildChosenPage();
    QWidget* buildSettingsPage();
    void connectRows();
    void describeEditors();

    // "Wait" into the feedback label, then the command for output `number`.
    void command(const char* feedback, qint64 number, const QString& onTime);
    void switchRow(int row, const QString& onTime);
    void switchChosen(const QString& onTime);
    void switchRowTimed(int row);
    void switchChosenTimed();
    void showInputError();
    // A command acknowledged: the module's answer carries no status.
    void showDone(QLabel* feedback);

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
};

void installSwitchControlWindow(MainContext& main);

}  // namespace bms
