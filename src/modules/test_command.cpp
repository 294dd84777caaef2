#include "modules/test_command.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "controls/control_index.h"
#include "controls/widgets.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "modules/input_rule.h"

namespace bms {

TestCommand::TestCommand(MainContext& main, const ControlIndex& controls, IdChooser chooseId,
                         QObject* parent)
    : QObject(parent),
      main_(main),
      periodic_(controls.get<QAbstractButton>("选择框1")),
      current_(controls.get<QLineEdit>("电流编辑框")),
      voltage_(controls.get<QLineEdit>("电压编辑框")),
      chooseId_(std::move(chooseId)) {
    connect(periodic_, &QAbstractButton::clicked, this, &TestCommand::toggled);
    connect(&timer_, &PeriodTimer::tick, this, &TestCommand::send);
}

void TestCommand::addControls(QWidget* group) {
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel("标签4", "电流"), 0, 0);
    grid->addWidget(makeLabel("标签5", "电压"), 0, 1);
    grid->addWidget(makeEdit("电流编辑框"), 1, 0);
    grid->addWidget(makeEdit("电压编辑框"), 1, 1);
    grid->addWidget(makeCheck("选择框1", "定时发送"), 1, 2);
}

void TestCommand::toggled(bool on) {
    timer_.setPeriod(0);
    if (!on) return;
    if (!isFiniteDecimal(current_->text()) || !isFiniteDecimal(voltage_->text())) {
        periodic_->setChecked(false);
        main_.gateway().raiseError();
        return;
    }
    currentWord_ = floatToHex8(current_->text()).toLatin1();
    voltageWord_ = floatToHex8(voltage_->text()).toLatin1();
    timer_.setPeriod(kPeriodMs);
}

void TestCommand::send() {
    main_.gateway().sendCanFrame(chooseId_(), currentWord_, voltageWord_);
}

}  // namespace bms
