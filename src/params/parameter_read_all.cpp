#include "params/parameter_read_all.h"

#include <QAbstractButton>
#include <QLabel>

#include "controls/control_index.h"
#include "core/main_context.h"
#include "params/bic_channels.h"
#include "params/bic_registers.h"
#include "params/charging_module.h"
#include "params/parameter_engine.h"
#include "params/parameter_row.h"

namespace bms {
namespace {

// Values read by a button of their own rather than by a parameter row: the registers of single
// BICs and the charging module's readings. Pressing the button is the read.
struct ButtonRead {
    const char* button;
    const char* label;
};

constexpr ButtonRead kButtonReads[] = {
    {kFirmwareVersion.read, kFirmwareVersion.value},
    {kBicAddress.read, kBicAddress.value},
    {kCountRegisters[0].read, kCountRegisters[0].value},
    {kCountRegisters[1].read, kCountRegisters[1].value},
    {kVoltageMask.read, kVoltageMask.status},
    {kTemperatureMask.read, kTemperatureMask.status},
    {kPauseStateReading.button, kPauseStateReading.label},
    {kSocketTemperatureReading.button, kSocketTemperatureReading.label},
    {kPortCurrentReading.button, kPortCurrentReading.label},
};

// A row whose read button is hidden (a factory-only row, say) is not read.
bool readable(const ControlIndex& controls, const ParameterRow& row) {
    if (!row.block->readRequest) return false;
    return !row.readButton || !controls.widget(QString::fromUtf8(row.readButton))->isHidden();
}

}  // namespace

std::vector<ReadAllStep> parameterReadSteps(MainContext& window, ParameterEngine& engine,
                                            const QWidget* page) {
    const ControlIndex& controls = window.controls();
    std::vector<ReadAllStep> steps;
    for (const std::span<const ParameterRow> table : allParameterTables())
        for (const ParameterRow& row : table) {
            auto* label = controls.get<QLabel>(row.valueLabel);
            if (page->isAncestorOf(label) && readable(controls, row))
                steps.push_back({label, [&engine, &row] {
                                     engine.read(row);
                                     return true;
                                 }});
        }
    for (const ButtonRead& read : kButtonReads) {
        auto* label = controls.get<QLabel>(read.label);
        if (page->isAncestorOf(label))
            addButtonRead(steps, controls.get<QAbstractButton>(read.button), label);
    }
    return steps;
}

}  // namespace bms
