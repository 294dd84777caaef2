/*
 * Builds a generic power-device window from a DeviceForm. It places the register rows, the lamp
 * block beside them when the form names a status reply, an optional extra widget, and a read-all
 * bar. The widgets are created first and indexed afterwards, so the ControlIndex, the
 * RegisterEngine and the lamps can find every control by name, including those inside `extra`.
 * decode passes each frame to the engine, then to the status flags, then to the device's own
 * decoder.
 */
#include "modules/device_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/control_index.h"
#include "core/can_frame.h"
#include "core/read_all_bar.h"
#include "modules/device_status.h"
#include "modules/indicators.h"
#include "modules/register_engine.h"
#include "modules/register_form.h"

namespace bms {

DeviceWindow::DeviceWindow(MainContext& main, const DeviceForm& form, DeviceFlags& flags,
                           QWidget* extra, QWidget* parent)
    : QWidget(parent), form_(form), flags_(flags) {
    setWindowTitle(QString::fromUtf8(form.title));
    auto* top = new QHBoxLayout;
    top->addWidget(registerRows(form.rows), 1);
    if (form.statusReply)
        top->addWidget(lampBlock(form.activityLamp, form.activityCaption), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    if (extra) layout->addWidget(extra);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, form.channels, form.rows);
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    // Without a status reply neither lamp is created, and activityLamp() and faultLamp() return
    // null.
    if (form.statusReply) {
        activity_ = new ActivityLamp(controls_->widget(QString::fromUtf8(form.activityLamp)),
                                     flags_.frameSeen, this);
        fault_ =
            new FaultLamp(controls_->widget(QStringLiteral("参数故障指示灯")), flags_.fault, this);
    }
}

DeviceWindow::~DeviceWindow() = default;

void DeviceWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
    // Only the frame whose id equals the form's statusReply sets the flags; every frame reaches
    // the engine first.
    if (form_.statusReply && frame.id == QLatin1StringView(form_.statusReply))
        takeStatusFrame(flags_, frame);
    if (extra_) extra_(frame);
}

}  // namespace bms
