#include "params/calibration.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <bit>
#include <cstring>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "core/main_context.h"
#include "params/calibration_channels.h"
#include "params/calibration_math.h"
#include "params/input_description.h"
#include "params/parameter_engine.h"

namespace bms {
namespace {

const QString kRaDefault = QStringLiteral("800");
const QString kRbDefault = QStringLiteral("10");

const ParameterRow& rowShownIn(const char* valueLabel) {
    for (const ParameterRow& row : calibrationRows())
        if (std::strcmp(row.valueLabel, valueLabel) == 0) return row;
    qFatal("no calibration row shows %s", valueLabel);
}

QString singleWord(float value) {
    return hex8(std::bit_cast<std::uint32_t>(value));
}

// Mode 00: an absolute scale; mode 01: a factor on the present scale.
FrameWords scaleWords(float scale) {
    return {QStringLiteral("00FFFFFF"), singleWord(scale)};
}
FrameWords factorWords(float factor) {
    return {QStringLiteral("01FFFFFF"), singleWord(factor)};
}

// The read-back of a calibration finds the range, in word 1, that the new scale gives.
ReadBackQueue::Check findsRange(double expected) {
    return [expected](const QString& found) { return sameRange(expected, hexToFloat(found)); };
}

// Owned by the main window, whose buttons call it.
class Calibration : public QObject {
public:
    Calibration(MainContext& window, ParameterEngine& engine)
        : QObject(&window.widget()), window_(window), engine_(engine) {}

    // `methodLabel` captions the step combo box in the error notice. A step moves the range
    // read last by its factor; with no range read since the last calibration there is nothing
    // to compare its read-back with, so it is not read back.
    void connectSteps(const StepControls& step, const char* range, const char* methodLabel) {
        describe(step.combo, CalibrationInput::Step);
        for (const bool increase : {true, false}) {
            onClick(increase ? step.increase : step.decrease,
                    [this, step, range, methodLabel, increase] {
                        const auto factor = stepFactor(
                            controls().get<QComboBox>(step.combo)->currentIndex(), increase);
                        if (!factor) {
                            window_.errors().raise(refusal(methodLabel, step.combo));
                            return;
                        }
                        const ParameterRow& row = rowShownIn(range);
                        const std::optional<QString> before = engine_.lastRead(row);
                        engine_.send(row, factorWords(*factor),
                                     before ? findsRange(double(hexToFloat(*before)) * *factor)
                                            : ReadBackQueue::Check());
                    });
        }
    }

    void connectCurrent(const CurrentChannel& channel) {
        using enum MeasuredQuantity;
        describe(channel.sensitivity, CalibrationInput::Sensitivity);
        describe(channel.fullScaleCombo, CalibrationInput::FullScale);
        describe(channel.manualZeroEdit, CalibrationInput::ManualZero);
        onClick(channel.calibrate, [this, &channel] {
            const int item = controls().get<QComboBox>(channel.fullScaleCombo)->currentIndex();
            const auto scale =
                currentScale(controls().get<QLineEdit>(channel.sensitivity)->text(), item);
            // A scale refused with an item chosen is the sensitivity's.
            const bool itemRefused =
                item < 0 || item >= acceptedCalibrationInput(CalibrationInput::FullScale).count;
            sendScale(channel.range, scale, Current,
                      itemRefused ? refusal(channel.fullScaleCaptionLabel, channel.fullScaleCombo)
                                  : refusal(channel.sensitivityCaptionLabel, channel.sensitivity));
        });
        connectSteps(channel.step, channel.range, channel.methodTwoLabel);
        // The BMC measures the automatic zero point itself: nothing to compare a read-back with.
        onClick(channel.autoZero, [this, &channel] {
            engine_.send(rowShownIn(channel.zero),
                         FrameWords{QStringLiteral("00FFFFFF"), kUnusedWord},
                         ReadBackQueue::Check());
        });
        onClick(channel.manualZero, [this, &channel] {
            const ParameterRow& row = rowShownIn(channel.zero);
            const auto zero = manualZero(controls().get<QLineEdit>(channel.manualZeroEdit)->text());
            if (!zero) {
                window_.errors().raise(refusal(row.place.captionLabel, channel.manualZeroEdit));
                return;
            }
            engine_.send(
                row,
                FrameWords{QStringLiteral("01") + hex4(*zero) + QStringLiteral("FF"), kUnusedWord},
                [field = hex4(*zero)](const QString& found) { return found == field; });
        });
    }

    // The built-in divider resistors are edited only while the lock box is ticked; unticking
    // restores their values.
    void connectVoltage() {
        auto* lock = controls().get<QCheckBox>("修改内置分压电阻选择框");
        auto* external = controls().get<QLineEdit>("扩展电阻编辑框");
        auto* ra = controls().get<QLineEdit>("内置电阻RA编辑框");
        auto* rb = controls().get<QLineEdit>("内置电阻RB编辑框");
        // Each resistor, its caption and its check, in the order the notice looks for a refusal.
        const std::array<Resistor, 3> resistors{
            Resistor{external, CalibrationInput::Resistor, controls().get<QLabel>("扩展电阻标记")},
            Resistor{ra, CalibrationInput::Resistor, nullptr, "Ra"},
            Resistor{rb, CalibrationInput::Divisor, nullptr, "Rb"}};
        for (const Resistor& resistor : resistors)
            describeEditor(controls(), resistor.edit, acceptedCalibrationInput(resistor.input));
        const auto follow = [ra, rb](bool unlocked) {
            ra->setEnabled(unlocked);
            rb->setEnabled(unlocked);
            if (unlocked) return;
            ra->setText(kRaDefault);
            rb->setText(kRbDefault);
        };
        follow(lock->isChecked());
        connect(lock, &QCheckBox::toggled, this, follow);
        onClick("总电压检测标定按钮", [this, resistors] {
            const auto scale = voltageScale(resistors[0].edit->text(), resistors[1].edit->text(),
                                            resistors[2].edit->text());
            sendScale(kVoltageRange, scale, MeasuredQuantity::Voltage, resistorRefusal(resistors));
        });
        connectSteps(kVoltageStep, kVoltageRange, "总电压检测标定方式2标签");
    }

private:
    struct Resistor {
        QLineEdit* edit;
        CalibrationInput input;
        QLabel* caption;  // or a caption without a label:
        const char* fixedCaption = nullptr;
    };

    const ControlIndex& controls() const { return window_.controls(); }

    void describe(const char* editor, CalibrationInput input) {
        describeEditor(controls(), controls().widget(QString::fromUtf8(editor)),
                       acceptedCalibrationInput(input));
    }

    // The error notice's line for a refused `editor`, captioned by the label `captionLabel`.
    QString refusal(const char* captionLabel, const char* editor) const {
        return refusalOf(controls(), captionLabel, controls().widget(QString::fromUtf8(editor)));
    }

    // The first resistor its own check refuses; none when each passes and the divider does not.
    QString resistorRefusal(const std::array<Resistor, 3>& resistors) const {
        for (const Resistor& resistor : resistors)
            if (!resistorAccepted(resistor.input, resistor.edit->text()))
                return refusalDetail(resistor.caption ? resistor.caption->text()
                                                      : QString::fromUtf8(resistor.fixedCaption),
                                     resistor.edit, displayLanguage(controls()));
        return {};
    }

    template <class Action>
    void onClick(const char* button, Action action) {
        connect(controls().get<QAbstractButton>(button), &QAbstractButton::clicked, this, action);
    }

    // A refused input (no scale) raises the error, with `refusal` below its text, and sends
    // nothing.
    void sendScale(const char* range, const std::optional<float>& scale, MeasuredQuantity quantity,
                   const QString& refusal) {
        if (!scale) {
            window_.errors().raise(refusal);
            return;
        }
        engine_.send(rowShownIn(range), scaleWords(*scale),
                     findsRange(rangeOfScale(*scale, quantity)));
    }

    MainContext& window_;
    ParameterEngine& engine_;
};

}  // namespace

void installCalibration(MainContext& window, ParameterEngine& engine) {
    auto* calibration = new Calibration(window, engine);
    calibration->connectVoltage();
    calibration->connectCurrent(kPackCurrent);
    calibration->connectCurrent(kPortCurrent);
}

}  // namespace bms
