#pragma once

// LocationWindow: the satellite positioning module. The buttons start a continuous report, a
// report of five seconds, or stop it; the window shows the fix, the UTC time and the position
// from the report frames that arrive while it is open.

#include <QWidget>

#include <memory>

namespace bms {

class ControlIndex;
class MainContext;
struct CanFrame;

class LocationWindow : public QWidget {
    Q_OBJECT
public:
    explicit LocationWindow(MainContext& main, QWidget* parent = nullptr);
    ~LocationWindow() override;

    void decode(const CanFrame& frame);

private:
    void sendCommand(const char* word1);
    void showPosition(const char* label, const QString& prefix, const CanFrame& frame);

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
};

void installLocationWindow(MainContext& main);

}  // namespace bms
