#pragma once

// ThermalModuleWindow: the thresholds of the battery's heating and cooling module, reached
// through two BMC channels with an item protocol of its own: stored settings (09A0FE10,
// answers on 09A1FE11) and temporary adjustments (09A0FE12, answers on 09A1FE13). A request
// is word 1 = operation ("00" read, "01" write), item, "FF"/"00", value; word 2 "FFFFFFFF". An
// answer carries "AA" in byte 2 when the BMC accepted it. Only answers of the selected channel
// are shown, so the values of the two channels never mix. A NO/YES box follows what was read,
// unless the engineer chose an item since its last save.

#include <QSet>
#include <QWidget>

#include <memory>

class QComboBox;

namespace bms {

class ControlIndex;
class MainContext;
struct CanFrame;
struct ThermalItem;

class ThermalModuleWindow : public QWidget {
    Q_OBJECT
public:
    explicit ThermalModuleWindow(MainContext& main, QWidget* parent = nullptr);
    ~ThermalModuleWindow() override;

    void decode(const CanFrame& frame);

private:
    void selectChannel(bool stored);
    void read(const ThermalItem& item);
    void save(const ThermalItem& item);
    void showRunningPage();

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
    bool stored_ = true;
    QSet<const QComboBox*> chosen_;  // by the engineer since the box's last save
};

QWidget* createThermalModuleWindow(MainContext& main);

}  // namespace bms
