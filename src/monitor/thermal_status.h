#pragma once

// The heating and cooling module's panel on page "运行信息": the BMC relays the module's status
// in 09A1FE0F, and the panel goes dark when that frame stops coming.

class QLabel;

namespace bms {

class ControlIndex;
struct CanFrame;

class ThermalStatus {
public:
    explicit ThermalStatus(const ControlIndex& main);

    // 09A1FE0F: byte 0 bit 0 fault, bit 1 cooling, bit 2 heating.
    void decode(const CanFrame& frame);
    // Seconds timer: the module's report ages by one second.
    void secondPassed() { ++ageSeconds_; }
    // Status refresh: the message lamp is green for one refresh after each report.
    void refreshMessageLamp();
    // Blink timer: active outputs and a fault flash while the report is fresh.
    void blink();

private:
    bool fresh() const;

    QLabel* messageLamp_;
    QLabel* heatingLamp_;
    QLabel* coolingLamp_;
    QLabel* faultLamp_;
    bool fault_ = false;
    bool cooling_ = false;
    bool heating_ = false;
    bool reportReceived_ = false;
    int ageSeconds_ = 0;
};

}  // namespace bms
