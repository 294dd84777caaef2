#include "backup/bic_page_access.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/control_index.h"
#include "controls/run_time_texts.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "params/bic_channels.h"
#include "params/bic_registers.h"
#include "params/parameter_row.h"

namespace bms {
namespace {

constexpr const char* kTargetBox = "指定BIC地址选择框";
constexpr const char* kTargetEdit = "指定BIC地址编辑框";

const BicRegisterRow* countRow(BicRegister reg) {
    if (reg == BicRegister::Cells) return &kCountRegisters[0];
    if (reg == BicRegister::Sensors) return &kCountRegisters[1];
    return nullptr;
}

const MaskControls& maskControls(BicRegister reg) {
    return reg == BicRegister::VoltageMask ? kVoltageMask : kTemperatureMask;
}

const char* statusLabel(BicRegister reg) {
    const BicRegisterRow* row = countRow(reg);
    return row ? row->value : maskControls(reg).status;
}

}  // namespace

QString bicRegisterKey(BicRegister reg) {
    switch (reg) {
        case BicRegister::Cells:
            return QStringLiteral("cells");
        case BicRegister::Sensors:
            return QStringLiteral("sensors");
        case BicRegister::VoltageMask:
            return QStringLiteral("voltageMask");
        case BicRegister::TemperatureMask:
            return QStringLiteral("temperatureMask");
    }
    return {};
}

std::optional<BicRegister> bicRegisterByKey(const QString& key) {
    for (const BicRegister reg : kBicRegisters)
        if (bicRegisterKey(reg) == key) return reg;
    return std::nullopt;
}

void BicPageAccess::pressFor(int address, BicRegister reg, const char* button) {
    // A "Wait" left by a request that never got its answer would pass for this press's; the
    // label goes back to showing no answer, so a press the page refuses is seen as such.
    auto* label = main_.get<QLabel>(statusLabel(reg));
    if (label->text() == WaitText) label->setText(QStringLiteral("*"));
    auto* box = main_.get<QCheckBox>(kTargetBox);
    auto* edit = main_.get<QLineEdit>(kTargetEdit);
    // The target is switched for the press and put back at once: no change of the engineer's
    // target, which would make the page forget the masks read (this press's own among them).
    const QSignalBlocker boxQuiet(box);
    const QSignalBlocker editQuiet(edit);
    const bool ticked = box->isChecked();
    const QString typed = edit->text();
    box->setChecked(true);
    edit->setText(QString::number(address));
    main_.get<QAbstractButton>(button)->click();
    box->setChecked(ticked);
    edit->setText(typed);
}

// The page writes "Wait" into the register's label when, and only when, it sends.
bool BicPageAccess::waiting(BicRegister reg) const {
    return main_.get<QLabel>(statusLabel(reg))->text() == WaitText;
}

bool BicPageAccess::read(const BicStep& step) {
    const BicRegisterRow* row = countRow(step.reg);
    pressFor(step.address, step.reg, row ? row->read : maskControls(step.reg).read);
    return waiting(step.reg);
}

bool BicPageAccess::save(const BicStep& step, const QString& value) {
    if (const BicRegisterRow* row = countRow(step.reg)) {
        main_.get<QLineEdit>(row->edit)->setText(value);
        pressFor(step.address, step.reg, row->save);
        return waiting(step.reg);
    }
    // A mask that names channels outside the mask's own is not this page's to write.
    const MaskControls& mask = maskControls(step.reg);
    const ChannelRow& channels = mask.channels;
    if (value.size() != channels.maskDigits || !isHexText(value)) return false;
    const std::int64_t bits = hexToInt(value);
    if (bits >> channels.used) return false;
    for (int channel = 1; channel <= channels.used; ++channel)
        main_.get<QCheckBox>(channelBoxName(channels.writeBox, channel))
            ->setChecked(!((bits >> (channel - 1)) & 1));
    pressFor(step.address, step.reg, mask.save);
    return waiting(step.reg);
}

std::optional<QString> BicPageAccess::answer(const BicStep& step) const {
    if (waiting(step.reg)) return std::nullopt;
    const QString shown = main_.get<QLabel>(statusLabel(step.reg))->text();
    for (const Language language : {Language::Chinese, Language::English})
        if (shown == translated(RequestTracker::noAnswerText(), language)) return std::nullopt;
    if (countRow(step.reg)) return shown;
    if (shown != QLatin1StringView(kDoneText)) return shown;
    // A read leaves the reported mask in the state boxes.
    const ChannelRow& channels = maskControls(step.reg).channels;
    std::int64_t bits = 0;
    for (int channel = 1; channel <= channels.used; ++channel)
        if (!main_.get<QCheckBox>(channelBoxName(channels.stateBox, channel))->isChecked())
            bits |= std::int64_t(1) << (channel - 1);
    return channels.maskDigits == 4 ? hex4(bits) : hex2(bits);
}

bool BicPageAccess::refused(BicRegister reg) const {
    return main_.get<QLabel>(statusLabel(reg))->text() == QLatin1StringView(kErrorText);
}

bool BicPageAccess::readsBeforeSaving(BicRegister reg) {
    return !countRow(reg);
}

QString BicPageAccess::caption(BicRegister reg) const {
    const BicRegisterRow* row = countRow(reg);
    return main_.get<QLabel>(row ? row->captionLabel : maskControls(reg).captionLabel)->text();
}

}  // namespace bms
