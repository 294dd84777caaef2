#pragma once

// The eight bits of the BMC's fault byte (byte 0 of 09A10005) and of its warning byte (byte 1),
// in bit order, with the lamp that shows each and the caption of its column.

#include <array>

namespace bms {

struct FaultBit {
    const char* columnLabel;  // caption label above the two lamps
    const char* caption;
    const char* faultLamp;
    const char* warningLamp;
};

inline constexpr std::array<FaultBit, 8> kFaultBits{{
    {"故障信息显示标签1", "BIC", "BIC通信故障指示灯", "BIC通信预警指示灯"},
    {"故障信息显示标签4", "Cell-V", "单体电压故障指示灯", "单体电压预警指示灯"},
    {"故障信息显示标签5", "Cell-T", "温度故障指示灯", "温度预警指示灯"},
    {"故障信息显示标签6", "PCC", "PCC故障指示灯", "PCC预警指示灯"},
    {"故障信息显示标签7", "INSUL", "绝缘故障指示灯", "绝缘预警指示灯"},
    {"故障信息显示标签8", "Contact", "触点故障指示灯", "触点预警指示灯"},
    {"故障信息显示标签9", "Set", "参数故障指示灯", "参数预警指示灯"},
    {"故障信息显示标签10", "Other", "其他故障指示灯", "其他预警指示灯"},
}};

// Bit 0 of both bytes: the BIC communication fault and warning, which every press of the
// connect button forgets.
inline constexpr int kBicCommunicationBit = 0;

}  // namespace bms
