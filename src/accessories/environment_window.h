#pragma once

// EnvironmentWindow: the temperature and humidity sensors. Page "数据监控" shows the readings
// the sensors report by themselves, for sensors 0 to 7 and one chosen number, with the age of
// each reading; page "传感器地址设置" reads the firmware version and the sensor start number.

#include <QWidget>

#include <array>
#include <memory>

#include "controls/period_timer.h"

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;

class EnvironmentWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAgeLimit = 600;  // seconds; an older reading shows the invalid marker

    explicit EnvironmentWindow(MainContext& main, QWidget* parent = nullptr);
    ~EnvironmentWindow() override;

    void decode(const CanFrame& frame);
    PeriodTimer& ageTimer() { return ageTimer_; }

private:
    static constexpr int kRows = 9;  // sensors 0 to 7, then the chosen number
    static constexpr int kChosenRow = 8;

    QWidget* buildReadingsPage();
    QWidget* buildSettingsPage();
    void showReading(int row, const QString& temperature, const QString& humidity);
    void forgetChosenReading();
    void countAges();

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    std::array<int, kRows> ages_;
    PeriodTimer ageTimer_;
};

void installEnvironmentWindow(MainContext& main);

}  // namespace bms
