#pragma once

// AcMeterWindow: the AC meter module. Page "电表0" asks meter 0 for its reading groups and
// shows what arrives, including the reports the module sends by itself; page "设置" reads and
// writes the module's settings and the list of items it reports.

#include <QWidget>

#include <memory>

#include "modules/ac_meter_table.h"
#include "modules/module_states.h"

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;

class AcMeterWindow : public QWidget {
    Q_OBJECT
public:
    AcMeterWindow(MainContext& main, AcMeterState& state, QWidget* parent = nullptr);
    ~AcMeterWindow() override;

    void decode(const CanFrame& frame);

private:
    QWidget* buildReadingsPage();
    QWidget* buildSettingsPage();
    QWidget* buildReportGroup();
    void connectControls();

    void onReply(const RegisterRow& row, const CanFrame& frame);
    void showEnergies();
    void readGroup(const ac_meter::ReadingGroup& group);
    void savePriority();
    void readReportList();
    void saveReportList();

    MainContext& main_;
    AcMeterState& state_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
};

void installAcMeterWindow(MainContext& main, AcMeterState& state);

}  // namespace bms
