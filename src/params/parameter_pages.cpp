#include "params/parameter_pages.h"

#include <QLabel>

#include "controls/control_index.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "params/bic_settings.h"
#include "params/calibration.h"
#include "params/charging_module.h"
#include "params/parameter_engine.h"
#include "params/plausibility.h"
#include "params/setting_mode.h"

namespace bms {
namespace {

constexpr const char* kCapacityLabel = "额定容量Ah显示标签";
constexpr const char* kVoltage = "额定总电压显示标签";
constexpr const char* kInstalledBics = "参数标定界面安装BIC数量显示标签";

}  // namespace

ParameterPages::ParameterPages(MainContext& window)
    : QObject(&window.widget()),
      window_(window),
      engine_(new ParameterEngine(window)),
      bicSettings_(new BicSettings(window)) {
    for (const std::span<const ParameterRow> table : allParameterTables()) engine_->addTable(table);
    engine_->setValueHook(kCapacityLabel, [this](QLatin1StringView) { showEnergy(); });
    engine_->setValueHook(kVoltage, [this](QLatin1StringView) { showEnergy(); });
    engine_->setValueHook(kInstalledBics, [this](QLatin1StringView field) {
        window_.flags().bicCountKnown = true;
        emit installedBicCountRead(int(hexToInt(field)));
    });
    auto* guard = new PlausibilityGuard(window, *engine_);
    engine_->setSaveGate([guard](const ParameterRow& row) { return guard->allowsSave(row); });
    installSettingMode(window);
    installCalibration(window, *engine_);

    FrameRouter& router = window.router();
    const auto toEngine = [this](const CanFrame& frame) { engine_->decode(frame); };
    for (const DecoderSlot slot :
         {DecoderSlot::CellVoltageParams, DecoderSlot::TemperatureParams, DecoderSlot::PackRatings,
          DecoderSlot::SignalSwitches, DecoderSlot::MeasurementCalibration})
        router.setDecoder(slot, toEngine);
    auto* charging = new ChargingModule(window);
    router.setDecoder(DecoderSlot::GbtCharging, [this, charging](const CanFrame& frame) {
        engine_->decode(frame);
        charging->decode(frame);
    });
    router.setDecoder(DecoderSlot::BicSettings, [this](const CanFrame& frame) {
        engine_->decode(frame);
        bicSettings_->decode(frame);
    });
}

// The rated energy from the captions as shown, once both show a number.
void ParameterPages::showEnergy() {
    const ControlIndex& main = window_.controls();
    const QString capacity = main.get<QLabel>(kCapacityLabel)->text();
    const QString voltage = main.get<QLabel>(kVoltage)->text();
    if (!isDecimalNumber(capacity) || !isDecimalNumber(voltage)) return;
    main.get<QLabel>("额定kWh显示标签")
        ->setText(formatDecimal(parseReal(capacity) * parseReal(voltage) / 1000, 3));
}

ParameterPages& installParameterPages(MainContext& window) {
    return *new ParameterPages(window);
}

}  // namespace bms
