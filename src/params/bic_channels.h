#pragma once

// The channel boxes of page "每个BIC", method 2: per channel a box for what the BIC reported
// and a box for what to save. A checked box means the channel is valid; a set mask bit means
// it is masked. Voltage channels 1-15 and temperature channels 1-7 take part in the masks; the
// last box of each row stands on the page but never changes a mask.

#include <QString>

namespace bms {

struct ChannelRow {
    const char* stateBox;  // name prefix, followed by the channel number
    const char* writeBox;
    int boxes;               // boxes on the page
    int used;                // channels in the mask
    int maskDigits;          // hex digits of the mask
    bool readChecksLastBox;  // a mask read checks the box beyond the mask's channels
};

inline constexpr ChannelRow kVoltageChannels{
    "电压通道设置状态选择框", "电压通道写入选择框", 16, 15, 4, false};
inline constexpr ChannelRow kTemperatureChannels{
    "温感通道设置状态选择框", "温感通道写入选择框", 8, 7, 2, true};

inline QString channelBoxName(const char* prefix, int channel) {
    return QString::fromUtf8(prefix) + QString::number(channel);
}

}  // namespace bms
