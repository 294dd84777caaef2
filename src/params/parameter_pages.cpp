/*
 * Wires the parameter pages' logic to the built page and to the CAN routing. The constructor
 * registers every parameter table with one engine and hooks three value labels. It makes the
 * plausibility guard the engine's save gate, installs setting mode and calibration, binds each
 * page's read-all bar, and then hands the parameter decoder slots to the engine. Controls,
 * including the tabs and bars made by buildParameterPage, are looked up by name through the
 * window's ControlIndex.
 */
#include "params/parameter_pages.h"

#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

#include "controls/control_index.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "params/bic_settings.h"
#include "params/calibration.h"
#include "params/charging_module.h"
#include "params/parameter_engine.h"
#include "params/parameter_read_all.h"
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
      bicSettings_(new BicSettings(window)),
      readAll_(new ReadAll(window, window.widget())) {
    for (const std::span<const ParameterRow> table : allParameterTables()) engine_->addTable(table);
    // The energy needs both capacity and voltage, so both hooks call showEnergy; whichever answer
    // arrives second fills in the energy.
    engine_->setValueHook(kCapacityLabel, [this](QLatin1StringView) { showEnergy(); });
    engine_->setValueHook(kVoltage, [this](QLatin1StringView) { showEnergy(); });
    engine_->setValueHook(kInstalledBics, [this](QLatin1StringView field) {
        window_.flags().bicCountKnown = true;
        emit installedBicCountRead(int(hexToInt(field)));
    });
    plausibility_ = new PlausibilityGuard(window, *engine_);
    // A false from the guard holds the save back while the guard asks; once confirmed, the guard
    // saves the row itself.
    engine_->setSaveGate(
        [guard = plausibility_](const ParameterRow& row) { return guard->allowsSave(row); });
    installSettingMode(window);
    installCalibration(window, *engine_);
    bindReadAllBars();

    FrameRouter& router = window.router();
    const auto toEngine = [this](const CanFrame& frame) { engine_->decode(frame); };
    for (const DecoderSlot slot :
         {DecoderSlot::CellVoltageParams, DecoderSlot::TemperatureParams, DecoderSlot::PackRatings,
          DecoderSlot::SignalSwitches, DecoderSlot::MeasurementCalibration})
        router.setDecoder(slot, toEngine);
    auto* charging = new ChargingModule(window);
    // GB/T frames feed the engine's rows first and then the charging module's own readings. BIC
    // setting frames likewise reach both the engine and BicSettings.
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
    // Texts such as "*" or "Wait" are not numbers and leave the energy unchanged. Example: 100 Ah
    // and 51.2 V give 100 × 51.2 / 1000 = 5.12 kWh, written with 3 decimals.
    if (!isDecimalNumber(capacity) || !isDecimalNumber(voltage)) return;
    main.get<QLabel>("额定kWh显示标签")
        ->setText(formatDecimal(parseReal(capacity) * parseReal(voltage) / 1000, 3));
}

// Each bar gets a function that gathers its steps when the bar runs, not now. A read button hidden
// or shown later is therefore taken into account at that time.
void ParameterPages::bindReadAllBars() {
    const ControlIndex& main = window_.controls();
    const auto* tabs = main.get<QTabWidget>(kParameterTabs);
    for (const ReadAllPage& page : kReadAllPages) {
        const QWidget* content = tabs->widget(page.tab);
        main.get<ReadAllBar>(page.stem)->bind(
            *readAll_, [this, content] { return parameterReadSteps(window_, *engine_, content); },
            displayLanguage(main));
    }
}

std::vector<ReadAllStep> ParameterPages::readAllSteps() {
    const auto* tabs = window_.controls().get<QTabWidget>(kParameterTabs);
    std::vector<ReadAllStep> steps;
    // Steps follow kReadAllPages order, tab 1 to tab 8, with each page's rows before its button
    // reads.
    for (const ReadAllPage& page : kReadAllPages)
        std::ranges::move(parameterReadSteps(window_, *engine_, tabs->widget(page.tab)),
                          std::back_inserter(steps));
    return steps;
}

ParameterPages& installParameterPages(MainContext& window) {
    return *new ParameterPages(window);
}

}  // namespace bms
