/*
 * Drives the periodic test command from its check box. Ticking the box encodes both edit boxes as
 * singles through the shared input rule and keeps them as Latin-1 words. Ticking then starts the
 * period timer, whose ticks call send. Unticking the box, or a refused input, stops the timer.
 */
#include "modules/test_command.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "modules/input_rule.h"

namespace bms {
namespace {

// Both values go out as singles.
constexpr InputRule kTestValue = rule::anyNumber();
// These caption labels are looked up again by name in toggled to name a refused box, so they must
// match the names given in addControls.
constexpr const char* kCurrentCaption = "标签4";
constexpr const char* kVoltageCaption = "标签5";

}  // namespace

TestCommand::TestCommand(MainContext& main, const ControlIndex& controls, IdChooser chooseId,
                         QObject* parent)
    : QObject(parent),
      main_(main),
      periodic_(controls.get<QAbstractButton>("选择框1")),
      current_(controls.get<QLineEdit>("电流编辑框")),
      voltage_(controls.get<QLineEdit>("电压编辑框")),
      chooseId_(std::move(chooseId)),
      controls_(controls) {
    // Both boxes get the same hint, built from the single rule that encodeInput checks.
    for (QLineEdit* edit : {current_, voltage_})
        setInputHint(edit, acceptedInput(kTestValue, ValueKind::Single),
                     displayLanguage(main.controls()));
    connect(periodic_, &QAbstractButton::clicked, this, &TestCommand::toggled);
    connect(&timer_, &PeriodTimer::tick, this, &TestCommand::send);
}

void TestCommand::addControls(QWidget* group) {
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel(kCurrentCaption, "电流"), 0, 0);
    grid->addWidget(makeLabel(kVoltageCaption, "电压"), 0, 1);
    grid->addWidget(makeEdit("电流编辑框"), 1, 0);
    grid->addWidget(makeEdit("电压编辑框"), 1, 1);
    grid->addWidget(makeCheck("选择框1", "定时发送"), 1, 2);
}

void TestCommand::toggled(bool on) {
    // The timer is stopped first, so an untick or a refused input leaves nothing sending. A new
    // tick restarts it with freshly encoded words.
    timer_.setPeriod(0);
    if (!on) return;
    const std::optional<QString> current = encodeInput(kTestValue, ValueKind::Single, current_);
    const std::optional<QString> voltage = encodeInput(kTestValue, ValueKind::Single, voltage_);
    // When both inputs are refused, current is empty, so the current box and its caption are the
    // ones named.
    if (!current || !voltage) {
        periodic_->setChecked(false);
        // Named by the caption above the first box refused.
        main_.errors().raise(refusalDetail(
            controls_.get<QLabel>(current ? kVoltageCaption : kCurrentCaption)->text(),
            current ? voltage_ : current_, displayLanguage(main_.controls())));
        return;
    }
    // The words are fixed at the tick. Edits made later take effect only when the box is ticked
    // again.
    currentWord_ = current->toLatin1();
    voltageWord_ = voltage->toLatin1();
    timer_.setPeriod(kPeriodMs);
}

void TestCommand::send() {
    // chooseId_ is called on each send, so the identifier can change between ticks.
    main_.gateway().sendCanFrame(chooseId_(), currentWord_, voltageWord_);
}

}  // namespace bms
