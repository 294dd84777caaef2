/*
 * Drives the controls of page "每个BIC": it reads and saves the BIC address, the firmware version,
 * the two counts and the two channel masks through BMC requests, and shows the answers. send
 * registers each request with the RequestTracker, records which board was asked and transmits the
 * frame; decode routes answers by ID prefix to showAnswer or showRefusal. A save may leave a
 * read-back plan: once the save is confirmed and verification is on, the register is read again
 * through the ReadBackQueue and compared. A mask save goes only to the board whose mask was last
 * read, tracked by askedFor and readFrom and cleared whenever the target changes.
 */
#include "params/bic_settings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/control_index.h"
#include "controls/widgets.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/read_back.h"
#include "core/request_tracker.h"
#include "params/bic_channels.h"
#include "params/bic_registers.h"
#include "params/input_description.h"
#include "params/parameter_coding.h"

namespace bms {
namespace {

constexpr QLatin1StringView kAddressAnswer{"09A121"};
constexpr QLatin1StringView kAddressWritten{"09A123"};
constexpr QLatin1StringView kRegisterAnswer{"09A125"};
// The register request sent to address 00, used whenever no BIC address is ticked.
constexpr QByteArrayView kUnaddressed{"09A02400"};
constexpr QLatin1StringView kAnyBoard{"00"};
// An address is one byte; 00 reaches no particular BIC.
constexpr ValueRange kAddressRange{1, 255};
constexpr const char* kAddressCaption = "指定BIC地址标题标签";

const QString kDone = QString::fromLatin1(kDoneText);

// Word 1 of a register request is the six-character operation and register code plus "FF", e.g.
// "000101" becomes "000101FF".
QByteArray codeWord(const char* code) {
    return QByteArray(code) + "FF";
}

}  // namespace

BicSettings::BicSettings(MainContext& window)
    : QObject(&window.widget()),
      window_(window),
      addressed_(window.controls().get<QCheckBox>("指定BIC地址选择框")),
      address_(window.controls().get<QLineEdit>("指定BIC地址编辑框")),
      voltage_{kVoltageChannels,
               kVoltageMaskRead,
               kVoltageMaskWrite,
               label(kVoltageMask.status),
               {},
               {}},
      temperature_{kTemperatureChannels,
                   kTemperatureMaskRead,
                   kTemperatureMaskWrite,
                   label(kTemperatureMask.status),
                   {},
                   {}},
      readBacks_(new ReadBackQueue(window, this)) {
    const ControlIndex& main = window.controls();
    // The lambda holds main by reference and is used only while the constructor runs.
    const auto onClick = [&](const char* button, auto action) {
        connect(main.get<QAbstractButton>(button), &QAbstractButton::clicked, this, action);
    };

    // The address box and its caption show while the box is ticked.
    QWidget* addressCaption = main.widget(QString::fromUtf8(kAddressCaption));
    const auto showAddress = [this, addressCaption](bool ticked) {
        addressCaption->setVisible(ticked);
        address_->setVisible(ticked);
    };
    // toggled fires only on changes, so the starting state is applied by hand here.
    showAddress(addressed_->isChecked());

    // Each edit box tells what its save accepts.
    describeEditor(
        main, address_,
        acceptedInput(InputCheck::PositiveInteger, kAddressRange, ValueCoding::UnsignedByte));
    for (const BicRegisterRow* row : {&kBicAddress, &kCountRegisters[0], &kCountRegisters[1]})
        describeEditor(main, main.widget(QString::fromUtf8(row->edit)),
                       acceptedInput(row->check, row->range, ValueCoding::UnsignedByte));
    connect(addressed_, &QCheckBox::toggled, this, showAddress);
    // Any change of the target, even back to a board read before, asks for a new read.
    connect(addressed_, &QCheckBox::toggled, this, &BicSettings::forgetMaskReads);
    connect(address_, &QLineEdit::textChanged, this, &BicSettings::forgetMaskReads);

    onClick(kFirmwareVersion.read, [this] { readRegister(kFirmwareVersion); });
    for (const BicRegisterRow& row : kCountRegisters) {
        // Capturing row by reference holds because kCountRegisters is an inline constexpr array
        // with static storage.
        onClick(row.read, [this, &row] { readRegister(row); });
        onClick(row.save, [this, &row] { saveRegister(row); });
        // Only the engineer's typing counts as a change of the count to save.
        auto* edit = main.get<QLineEdit>(row.edit);
        onEngineerChange(edit, this, [this, edit] { edited_.insert(edit); });
    }
    // The address read has a request ID of its own and is never sent to a chosen BIC; both data
    // words are unused.
    onClick(kBicAddress.read,
            [this] { send("09A02000", kUnusedWord, kUnusedWord, label(kBicAddress.value)); });
    onClick(kBicAddress.save, [this] {
        const auto value =
            checkedInteger(kBicAddress.check, kBicAddress.range, ValueCoding::UnsignedByte,
                           window_.controls().get<QLineEdit>(kBicAddress.edit)->text());
        if (!value) {
            window_.errors().raise(
                refusalOf(window_.controls(), kBicAddress.captionLabel,
                          window_.controls().widget(QString::fromUtf8(kBicAddress.edit))));
            return;
        }
        // This write sets no read-back plan, and send drops any old one for this label, so a
        // confirmed address save is not read back.
        send("09A02200", (hex2(*value) + QStringLiteral("FFFFFF")).toLatin1(), kUnusedWord,
             label(kBicAddress.value), QString::number(*value));
    });

    onClick(kVoltageMask.read, [this] { readMask(voltage_); });
    onClick(kVoltageMask.save, [this] { saveMask(voltage_); });
    onClick(kTemperatureMask.read, [this] { readMask(temperature_); });
    onClick(kTemperatureMask.save, [this] { saveMask(temperature_); });
    onClick(kVoltageMask.copy, [this] { copyStates(voltage_); });
    onClick(kTemperatureMask.copy, [this] { copyStates(temperature_); });
    // "All" marks every channel of the mask valid for the next save; it sends nothing.
    for (const auto& entry : {std::pair{kVoltageMask.allButton, &voltage_},
                              std::pair{kTemperatureMask.allButton, &temperature_}}) {
        onClick(entry.first, [this, mask = entry.second] {
            for (int channel = 1; channel <= mask->channels.used; ++channel)
                window_.controls()
                    .get<QCheckBox>(channelBoxName(mask->channels.writeBox, channel))
                    ->setChecked(true);
        });
    }
}

QLabel* BicSettings::label(const char* name) const {
    return window_.controls().get<QLabel>(name);
}

void BicSettings::send(QByteArrayView id, QByteArrayView word1, QByteArrayView word2,
                       QLabel* waiting, const std::optional<QString>& valueSent) {
    RequestTracker& requests = window_.requests();
    if (valueSent)
        requests.startWrite(waiting, *valueSent, id, word1, word2);
    else
        requests.startRead(waiting);
    // Keeps the last two characters of the ID as the board asked. "09A02000" and the unaddressed
    // request both keep "00", which accepts answers from any board.
    askedBoard_[waiting] = id.toByteArray().right(2);
    // Any plan left by an earlier save is dropped here, so callers that want a read-back must set
    // their plan after calling send.
    readBackPlans_.remove(waiting);
    readBacks_->startOver(waiting);
    waiting->setText(WaitText);
    window_.gateway().sendCanFrame(id, word1, word2);
}

bool BicSettings::fromBoardAsked(QLabel* shown, QLatin1StringView id) const {
    const auto asked = askedBoard_.constFind(shown);
    // A label that was never asked, or was asked through address 00, takes any answer. Otherwise
    // the last two characters of the answer's ID must equal those of the request.
    if (asked == askedBoard_.constEnd() || *asked == QByteArrayView(kAnyBoard)) return true;
    return id.last(2) == QLatin1StringView(*asked);
}

void BicSettings::showRefusal(QLabel* shown) {
    const bool completes = window_.requests().answer(shown);
    shown->setText(QString::fromLatin1(kErrorText));
    window_.errors().raise();
    // Only an answer that completes the request is reported as refused; the error is raised either
    // way.
    if (completes) window_.requests().report(shown, RequestOutcome::Refused, shown->text());
}

void BicSettings::showAnswer(QLabel* shown, const QString& text) {
    RequestTracker& requests = window_.requests();
    const bool completes = requests.answer(shown);
    shown->setText(text);
    // Only a completing "Done" is reported here and can start a read-back; read values are shown
    // without a report.
    if (!completes || text != kDone) return;
    requests.report(shown, RequestOutcome::Done, shown->text());
    const auto plan = readBackPlans_.constFind(shown);
    if (plan != readBackPlans_.constEnd() && requests.verification()) readBack(shown, *plan);
}

void BicSettings::readBack(QLabel* shown, const ReadBackPlan& plan) {
    readBacks_->add(shown, plan.expected, [this, shown, plan] {
        // The board and the mask's askedFor are set when the read is sent. The answer then passes
        // fromBoardAsked, and the mask's readFrom follows that board.
        askedBoard_[shown] = plan.target.right(2);
        if (plan.mask) plan.mask->askedFor = plan.target;
        window_.gateway().sendCanFrame(plan.target, codeWord(plan.readCode), kUnusedWord);
    });
}

// Clearing readFrom makes saveMask refuse until the masks of the new target are read.
void BicSettings::forgetMaskReads() {
    for (Mask* mask : {&voltage_, &temperature_}) {
        mask->askedFor.clear();
        mask->readFrom.clear();
    }
}

std::optional<QByteArray> BicSettings::target() {
    if (!addressed_->isChecked()) return kUnaddressed.toByteArray();
    const auto address = checkedInteger(InputCheck::PositiveInteger, kAddressRange,
                                        ValueCoding::UnsignedByte, address_->text());
    // A ticked box with a bad address raises an error and returns nothing, so the caller sends
    // nothing.
    if (!address) {
        window_.errors().raise(refusalOf(window_.controls(), kAddressCaption, address_));
        return std::nullopt;
    }
    return QByteArray("09A024") + hex2(*address).toLatin1();
}

void BicSettings::readRegister(const BicRegisterRow& row) {
    // Rows not marked addressed, such as the firmware version, always go to address 00.
    const std::optional<QByteArray> id = row.addressed ? target() : kUnaddressed.toByteArray();
    if (id) send(*id, codeWord(row.readCode), kUnusedWord, label(row.value));
}

void BicSettings::saveRegister(const BicRegisterRow& row) {
    auto* edit = window_.controls().get<QLineEdit>(row.edit);
    const auto value =
        checkedInteger(row.check, row.range, ValueCoding::UnsignedByte, edit->text());
    if (!value) {
        window_.errors().raise(refusalOf(window_.controls(), row.captionLabel, edit));
        return;
    }
    if (const std::optional<QByteArray> id = target()) {
        // A save clears the engineer's edit mark, so later read answers update the edit box again.
        edited_.remove(window_.controls().get<QLineEdit>(row.edit));
        const QString field = hex2(*value);
        send(*id, codeWord(row.writeCode), (field + QStringLiteral("FFFFFF")).toLatin1(),
             label(row.value), QString::number(*value));
        // Set after send, which would otherwise drop it; the read-back expects the same field that
        // was written.
        readBackPlans_[label(row.value)] = {*id, row.readCode, field, nullptr};
    }
}

void BicSettings::readMask(Mask& mask) {
    if (const std::optional<QByteArray> id = target()) {
        send(*id, codeWord(mask.readCode), kUnusedWord, mask.status);
        // askedFor only names the board asked; readFrom is copied from it when an accepted answer
        // arrives.
        mask.askedFor = *id;
    }
}

// An unticked write box masks its channel. The save goes only to the board whose masks the state
// boxes show, read here.
void BicSettings::saveMask(Mask& mask) {
    const std::optional<QByteArray> id = target();
    if (!id) return;
    // Saving with no read, or to a different board than the one read, raises an error without a
    // message and sends nothing.
    if (mask.readFrom != *id) {
        window_.errors().raise();
        return;
    }
    std::int64_t bits = 0;
    // Channel n sets bit n-1 when its write box is unticked; e.g. voltage boxes 1 and 3 unticked
    // give 5. The last box of each row is not read.
    for (int channel = 1; channel <= mask.channels.used; ++channel) {
        auto* box =
            window_.controls().get<QCheckBox>(channelBoxName(mask.channels.writeBox, channel));
        if (!box->isChecked()) bits |= std::int64_t(1) << (channel - 1);
    }
    const QString field = mask.channels.maskDigits == 4 ? hex4(bits) : hex2(bits);
    // Word 2 is the field padded with F to eight characters, so a 2-character temperature field
    // gets six F.
    const QByteArray word2 = (field + QString(8 - field.size(), u'F')).toLatin1();
    send(*id, codeWord(mask.writeCode), word2, mask.status, field);
    // The plan points at the mask so that the read-back renews its askedFor.
    readBackPlans_[mask.status] = {*id, mask.readCode, field, &mask};
}

void BicSettings::copyStates(const Mask& mask) {
    const ChannelRow& channels = mask.channels;
    for (int channel = 1; channel <= channels.used; ++channel) {
        const bool valid = window_.controls()
                               .get<QCheckBox>(channelBoxName(channels.stateBox, channel))
                               ->isChecked();
        window_.controls()
            .get<QCheckBox>(channelBoxName(channels.writeBox, channel))
            ->setChecked(valid);
    }
}

void BicSettings::decode(const CanFrame& frame) {
    QLabel* address = label(kBicAddress.value);
    if (frame.id.startsWith(kAddressAnswer)) {
        // The address is the first two characters of word 1, read as hex.
        showAnswer(address, QString::number(hexToInt(frame.word1.first(2))));
    } else if (frame.id.startsWith(kAddressWritten)) {
        // The answer to an address write carries its status in the first two characters of word 1.
        if (frame.word1.first(2) == kAcceptedStatus)
            showAnswer(address, kDone);
        else
            showRefusal(address);
    } else if (frame.id.startsWith(kRegisterAnswer)) {
        showRegisterAnswer(frame);
    }
}

// The register code names the row; a board other than the one asked leaves it alone.
void BicSettings::showRegisterAnswer(const CanFrame& frame) {
    const bool accepted = frame.word1.sliced(6, 2) == kAcceptedStatus;
    const QLatin1StringView code = frame.word1.first(6);
    // Returns true only when the answer comes from the board asked and is accepted; a refusal from
    // that board still shows "Error".
    const auto answer = [&](QLabel* shown, const QString& text) {
        if (!fromBoardAsked(shown, frame.id)) return false;
        if (accepted)
            showAnswer(shown, text);
        else
            showRefusal(shown);
        return accepted;
    };
    // A read-back's answer leaves the label as the save left it.
    const auto readBack = [&](QLabel* shown, const QString& text, QLatin1StringView field) {
        // When this returns true, the short-circuit below skips the ordinary answer.
        return accepted && fromBoardAsked(shown, frame.id) &&
               readBacks_->take(shown, text, QString(field));
    };
    if (code == QLatin1StringView(kFirmwareVersion.readCode)) {
        answer(label(kFirmwareVersion.value), QString::number(hexToInt(frame.word2)));
        return;
    }
    for (const BicRegisterRow& row : kCountRegisters) {
        if (code == QLatin1StringView(row.readCode)) {
            // The count is the first two characters of word 2.
            const QLatin1StringView field = frame.word2.first(2);
            const QString count = QString::number(hexToInt(field));
            // The edit box follows what the board holds, unless the engineer typed since the
            // last save.
            auto* edit = window_.controls().get<QLineEdit>(row.edit);
            const bool shown =
                readBack(label(row.value), count, field) || answer(label(row.value), count);
            // A refused answer, or one from another board, leaves the edit box as it is.
            if (shown && !edited_.contains(edit)) edit->setText(count);
        } else if (code == QLatin1StringView(row.writeCode)) {
            // The write's echo shows Done, which can start the read-back planned in saveRegister.
            answer(label(row.value), kDone);
        }
    }
    for (Mask* mask : {&voltage_, &temperature_}) {
        if (code == QLatin1StringView(mask->writeCode)) {
            answer(mask->status, kDone);
        } else if (code == QLatin1StringView(mask->readCode)) {
            const QLatin1StringView field = frame.word2.first(mask->channels.maskDigits);
            // A refused answer, or one from another board, skips the boxes and keeps readFrom
            // unchanged.
            if (!readBack(mask->status, QString(field), field) && !answer(mask->status, kDone))
                continue;
            showMask(*mask, field);
            // From here on saveMask accepts this board.
            mask->readFrom = mask->askedFor;
        }
    }
}

// The reported mask lands in the state boxes only; the write boxes keep what the user set.
void BicSettings::showMask(const Mask& mask, QLatin1StringView field) {
    const std::int64_t bits = hexToInt(field);
    const ChannelRow& channels = mask.channels;
    // The temperature row also sets its 8th box, always as valid because that box lies beyond
    // used; the voltage row leaves its 16th box untouched.
    const int last = channels.readChecksLastBox ? channels.boxes : channels.used;
    for (int channel = 1; channel <= last; ++channel) {
        // E.g. field "0005" unticks channels 1 and 3 and ticks the rest.
        const bool masked = channel <= channels.used && (bits >> (channel - 1)) & 1;
        window_.controls()
            .get<QCheckBox>(channelBoxName(channels.stateBox, channel))
            ->setChecked(!masked);
    }
}

}  // namespace bms
