/*
 * Turns a power device's status frame into its alive and fault flags, builds the lamp block that
 * sits beside a device's register rows, and renders a PCS control command frame as readable text.
 * The lamps that windows attach to DeviceFlags read these flags back, so takeStatusFrame only has
 * to set them.
 */
#include "modules/device_status.h"

#include <QGridLayout>

#include <cmath>

#include "controls/colours.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"

namespace bms {

void takeStatusFrame(DeviceFlags& flags, const CanFrame& frame) {
    flags.frameSeen = true;
    // Only bit value 8 of the first character, as read by hexToInt, counts: a character worth 10
    // gives 10 & 8 = 8, a fault, and one worth 7 gives 0, no fault.
    flags.fault = hexToInt(frame.word1.sliced(0, 1)) & 0x8;
}

QWidget* lampBlock(const char* activityLamp, const char* activityCaption) {
    auto* block = new QWidget;
    auto* grid = new QGridLayout(block);
    auto* activity = makeLabel(activityLamp, activityCaption);
    setBackground(activity, colour::White);
    // The activity label spans all three caption columns above the fault block.
    grid->addWidget(activity, 0, 0, 1, 3);
    grid->addWidget(makeLabel("故障信息显示标签7", "Set"), 1, 0);
    grid->addWidget(makeLabel("故障信息显示标签2", "FAU"), 1, 1);
    grid->addWidget(makeLabel("故障信息显示标签3", "WAR"), 1, 2);
    // The lamps sit under FAU and WAR; the Set column has no lamp.
    grid->addWidget(makeLamp("参数故障指示灯"), 2, 1);
    grid->addWidget(makeLamp("参数预警指示灯"), 2, 2);
    return block;
}

QString pcsCommandText(const CanFrame& frame, CommandValue value, Language language) {
    constexpr double kStandby = 0.0000001;
    // The same bit that marks a fault in takeStatusFrame chooses between grid-tied and off-grid
    // text here.
    const bool gridTied = hexToInt(frame.word1.sliced(0, 1)) & 0x8;
    const double v = hexToFloat(frame.word2);
    // Values within kStandby of zero count as standby, so float noise near zero is not shown as
    // charging or discharging. A negative value is charging and a positive one is discharging.
    const char* direction = v < -kStandby ? "充电" : v > kStandby ? "放电" : "待机";
    const char* form =
        value == CommandValue::Coefficient ? "%1，模式%2，%3，系数%4" : "%1，模式%2，%3，功率%4W";
    // The mode is word 1's eighth character, shown as it is.
    return translated(form, language)
        .arg(translated(gridTied ? "并网" : "离网", language), QString(frame.word1.sliced(7, 1)),
             translated(direction, language), formatDecimal(v, 6));
}

}  // namespace bms
