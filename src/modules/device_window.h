#pragma once

// A power device's window: its register rows, and where the device sends a status frame, the
// activity lamp and the fault lamp it feeds. A device adds its own controls (`extra`, built
// before the window indexes its controls) and decodes its own frames through the extra
// decoder. The PCS, MPPT, charging module and parallel unit windows are such windows.

#include <QWidget>

#include <functional>
#include <memory>
#include <span>

#include "modules/module_states.h"
#include "modules/register_table.h"

namespace bms {

class ActivityLamp;
class ControlIndex;
class FaultLamp;
class MainContext;
class RegisterEngine;
struct CanFrame;

struct DeviceForm {
    const char* title;
    std::span<const RegisterChannel> channels;
    std::span<const RegisterRow> rows;
    const char* statusReply = nullptr;  // sets the flags; null: no lamps
    const char* activityLamp = nullptr;
    const char* activityCaption = "";
};

class DeviceWindow : public QWidget {
    Q_OBJECT
public:
    using ExtraDecoder = std::function<void(const CanFrame&)>;

    DeviceWindow(MainContext& main, const DeviceForm& form, DeviceFlags& flags,
                 QWidget* extra = nullptr, QWidget* parent = nullptr);
    ~DeviceWindow() override;

    void decode(const CanFrame& frame);
    void setExtraDecoder(ExtraDecoder decoder) { extra_ = std::move(decoder); }

    const ControlIndex& controls() const { return *controls_; }
    RegisterEngine& engine() { return *engine_; }
    ActivityLamp* activityLamp() const { return activity_; }
    FaultLamp* faultLamp() const { return fault_; }

private:
    const DeviceForm& form_;
    DeviceFlags& flags_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
    ActivityLamp* activity_ = nullptr;
    FaultLamp* fault_ = nullptr;
    ExtraDecoder extra_;
};

}  // namespace bms
