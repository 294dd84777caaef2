#include "params/calibration.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <bit>
#include <cstring>

#include "controls/control_index.h"
#include "core/bmc_words.h"
#include "core/codecs.h"
#include "core/main_context.h"
#include "params/calibration_channels.h"
#include "params/calibration_math.h"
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

// Owned by the main window, whose buttons call it.
class Calibration : public QObject {
public:
    Calibration(MainContext& window, ParameterEngine& engine)
        : QObject(&window.widget()), window_(window), engine_(engine) {}

    void connectSteps(const StepControls& step, const char* range) {
        for (const bool increase : {true, false}) {
            onClick(increase ? step.increase : step.decrease, [this, step, range, increase] {
                const auto factor =
                    stepFactor(controls().get<QComboBox>(step.combo)->currentIndex(), increase);
                send(range, factor ? std::optional(factorWords(*factor)) : std::nullopt);
            });
        }
    }

    void connectCurrent(const CurrentChannel& channel) {
        onClick(channel.calibrate, [this, &channel] {
            const auto scale =
                currentScale(controls().get<QLineEdit>(channel.sensitivity)->text(),
                             controls().get<QComboBox>(channel.fullScaleCombo)->currentIndex());
            send(channel.range, scale ? std::optional(scaleWords(*scale)) : std::nullopt);
        });
        connectSteps(channel.step, channel.range);
        onClick(channel.autoZero, [this, &channel] {
            send(channel.zero, FrameWords{QStringLiteral("00FFFFFF"), kUnusedWord});
        });
        onClick(channel.manualZero, [this, &channel] {
            const auto zero = manualZero(controls().get<QLineEdit>(channel.manualZeroEdit)->text());
            send(channel.zero,
                 zero ? std::optional(FrameWords{
                            QStringLiteral("01") + hex4(*zero) + QStringLiteral("FF"), kUnusedWord})
                      : std::nullopt);
        });
    }

    // The built-in divider resistors are edited only while the lock box is ticked; unticking
    // restores their values.
    void connectVoltage() {
        auto* lock = controls().get<QCheckBox>("修改内置分压电阻选择框");
        auto* ra = controls().get<QLineEdit>("内置电阻RA编辑框");
        auto* rb = controls().get<QLineEdit>("内置电阻RB编辑框");
        const auto follow = [ra, rb](bool unlocked) {
            ra->setEnabled(unlocked);
            rb->setEnabled(unlocked);
            if (unlocked) return;
            ra->setText(kRaDefault);
            rb->setText(kRbDefault);
        };
        follow(lock->isChecked());
        connect(lock, &QCheckBox::toggled, this, follow);
        onClick("总电压检测标定按钮", [this, ra, rb] {
            const auto scale = voltageScale(controls().get<QLineEdit>("扩展电阻编辑框")->text(),
                                            ra->text(), rb->text());
            send(kVoltageRange, scale ? std::optional(scaleWords(*scale)) : std::nullopt);
        });
        connectSteps(kVoltageStep, kVoltageRange);
    }

private:
    const ControlIndex& controls() const { return window_.controls(); }

    template <class Action>
    void onClick(const char* button, Action action) {
        connect(controls().get<QAbstractButton>(button), &QAbstractButton::clicked, this, action);
    }

    // Refused input raises the error and sends nothing.
    void send(const char* valueLabel, const std::optional<FrameWords>& words) {
        if (!words) {
            window_.errors().raise();
            return;
        }
        engine_.send(rowShownIn(valueLabel), *words);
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
