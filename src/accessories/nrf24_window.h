#pragma once

// Nrf24Window: the NRF24L01 radio pair. The master (blocks 0 and 1) and the slave (blocks 2
// and 3) each have a firmware version, a user number, a group number and a channel; the
// master also the range of CAN identifiers it forwards.

#include <QWidget>

#include <memory>

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;
struct RegisterRow;

class Nrf24Window : public QWidget {
    Q_OBJECT
public:
    explicit Nrf24Window(MainContext& main, QWidget* parent = nullptr);
    ~Nrf24Window() override;

    void decode(const CanFrame& frame);

private:
    QWidget* buildMasterGroup();
    QWidget* buildSlaveGroup();
    void connectButtons();
    void saveCanId(const RegisterRow& row, const char* editor, const char* title);

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
};

void installNrf24Window(MainContext& main);

}  // namespace bms
