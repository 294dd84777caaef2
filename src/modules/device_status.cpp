#include "modules/device_status.h"

#include <QGridLayout>

#include <cmath>

#include "controls/colours.h"
#include "controls/widgets.h"
#include "core/can_frame.h"
#include "core/codecs.h"

namespace bms {

void takeStatusFrame(DeviceFlags& flags, const CanFrame& frame) {
    flags.frameSeen = true;
    flags.fault = hexToInt(frame.word1.sliced(0, 1)) & 0x8;
}

QWidget* lampBlock(const char* activityLamp, const char* activityCaption) {
    auto* block = new QWidget;
    auto* grid = new QGridLayout(block);
    auto* activity = makeLabel(activityLamp, activityCaption);
    setBackground(activity, colour::White);
    grid->addWidget(activity, 0, 0, 1, 3);
    grid->addWidget(makeLabel("故障信息显示标签7", "Set"), 1, 0);
    grid->addWidget(makeLabel("故障信息显示标签2", "FAU"), 1, 1);
    grid->addWidget(makeLabel("故障信息显示标签3", "WAR"), 1, 2);
    grid->addWidget(makeLamp("参数故障指示灯"), 2, 1);
    grid->addWidget(makeLamp("参数预警指示灯"), 2, 2);
    return block;
}

QString pcsCommandText(const CanFrame& frame, CommandValue value) {
    constexpr double kStandby = 0.0000001;
    const bool gridTied = hexToInt(frame.word1.sliced(0, 1)) & 0x8;
    const double v = hexToFloat(frame.word2);
    QString text = gridTied ? QStringLiteral("并网，") : QStringLiteral("离网，");
    text += QStringLiteral("模式") + QString(frame.word1.sliced(7, 1)) + u'，';
    text += v < -kStandby  ? QStringLiteral("充电，")
            : v > kStandby ? QStringLiteral("放电，")
                           : QStringLiteral("待机，");
    if (value == CommandValue::Coefficient)
        return text + QStringLiteral("系数") + formatDecimal(v, 6);
    return text + QStringLiteral("功率") + formatDecimal(v, 6) + u'W';
}

}  // namespace bms
