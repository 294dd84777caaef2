#pragma once

// Page "GB/T直流充电": the requests of the DC charging control module that are not parameter
// rows: pausing and continuing the charger, the socket temperatures, the charging port
// current, and resetting the charging fault state. The module answers on the request plus 1
// with "09A1FA" in front.

#include <QObject>

#include "core/can_frame.h"

class QLabel;

namespace bms {

class MainContext;

// A reading of the charging module that a button of its own asks for, the label it fills and
// the unit beside that label (none for a state).
struct ChargingReading {
    const char* button;
    const char* label;
    const char* unit;
};
inline constexpr ChargingReading kPauseStateReading{"读充电机报告当前暂停状态按钮",
                                                    "充电机报告当前暂停状态显示标签", nullptr};
inline constexpr ChargingReading kSocketTemperatureReading{"读直流充电插座温度值按钮",
                                                           "直流充电插座温度值显示标签", "°C"};
inline constexpr ChargingReading kPortCurrentReading{"读直流充电口电流检测值按钮",
                                                     "直流充电口电流检测值显示标签", "A"};
inline constexpr const ChargingReading* kChargingReadings[] = {
    &kPauseStateReading, &kSocketTemperatureReading, &kPortCurrentReading};

class ChargingModule : public QObject {
    Q_OBJECT
public:
    explicit ChargingModule(MainContext& window);

    // 09A1FA0F, 09A1FA23, 09A1FA25, 09A1FA31 and 09A1FA33.
    void decode(const CanFrame& frame);

private:
    // A read, or with `command` a write whose record shows that word.
    void ask(const char* button, const char* id, const char* word1, QLabel* waiting,
             const char* command = nullptr);
    void acknowledge(QLabel* label, bool accepted, const QString& shown);
    void showPauseState(const CanFrame& frame);
    void showSocketTemperatures(const CanFrame& frame);
    void showPortCurrent(const CanFrame& frame);

    MainContext& window_;
    QLabel* pauseState_;
    QLabel* socketTemperatures_;
    QLabel* portCurrent_;
    QLabel* calibrationCurrent_;
    QLabel* reset_;
};

}  // namespace bms
