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

// The controls of a mask on the page, the buttons that read and save it and the label that
// reports either.
struct MaskControls {
    const ChannelRow& channels;
    const char* captionLabel;
    const char* caption;
    const char* allButton;
    const char* read;
    const char* save;
    const char* status;
    const char* copy;  // the read states into the write boxes
};

inline constexpr MaskControls kVoltageMask{kVoltageChannels,
                                           "电压通道标记标签",
                                           "电压通道",
                                           "电压通道全部置有效按钮",
                                           "读取BIC电压通道屏蔽设置按钮",
                                           "保存BIC电压通道屏蔽设置按钮",
                                           "读写电压通道设置提示信息标签",
                                           "copyVoltageMaskStateButton"};
inline constexpr MaskControls kTemperatureMask{kTemperatureChannels,
                                               "温感通道标记标签",
                                               "温感通道",
                                               "温感通道全部置有效按钮",
                                               "读取BIC温感通道屏蔽设置按钮",
                                               "保存BIC温感通道屏蔽设置按钮",
                                               "读写温感通道设置提示信息标签",
                                               "copyTemperatureMaskStateButton"};

inline QString channelBoxName(const char* prefix, int channel) {
    return QString::fromUtf8(prefix) + QString::number(channel);
}

}  // namespace bms
