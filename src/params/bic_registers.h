#pragma once

// The registers each BIC keeps, reached through the BMC with request "09A024" + the BIC's
// address byte: data word 1 carries the operation ("00" read, "01" write) and the register
// (its code, then "FF"), data word 2 the value written. The BIC answers on "09A125" + a byte
// that is not examined, echoing the code in characters 1-6 of word 1 with the status "AA" in
// 7-8 and the value in word 2.

#include "params/parameter_row.h"

namespace bms {

struct BicRegisterRow {
    const char* tag;
    const char* captionLabel;
    const char* caption;
    const char* value;
    const char* read;
    const char* edit;  // nullptr: read only
    const char* save;
    const char* readCode;
    const char* writeCode;
    InputCheck check;
    ValueRange range;
    bool addressed;  // sent to the chosen BIC; otherwise always to address 00
};

inline constexpr BicRegisterRow kFirmwareVersion{"*",
                                                 "BIC固件版本标记标签",
                                                 "BIC固件版本",
                                                 "BIC固件版本显示标签",
                                                 "读取BIC固件版本按钮",
                                                 nullptr,
                                                 nullptr,
                                                 "000000",
                                                 nullptr,
                                                 InputCheck::None,
                                                 {0, 0},
                                                 false};

// The address is read and written with requests of its own, 09A02000 and 09A02200, answered
// on "09A121" and "09A123"; an address is one byte and 00 addresses no BIC.
inline constexpr BicRegisterRow kBicAddress{"Q1",
                                            "BIC地址标记标签",
                                            "BIC地址",
                                            "BIC地址显示标签",
                                            "读取BIC地址按钮",
                                            "BIC地址设定编辑框",
                                            "保存BIC地址按钮",
                                            nullptr,
                                            nullptr,
                                            InputCheck::PositiveInteger,
                                            {1, 255},
                                            false};

// Counts travel as one byte.
inline constexpr BicRegisterRow kCountRegisters[] = {
    {nullptr,
     "安装单体数量标记标签",
     "安装的单体数量",
     "BIC安装单体数量显示标签",
     "读BIC单体数量按钮",
     "BIC安装单体数量设定编辑框",
     "保存BIC单体数量按钮",
     "000101",
     "010101",
     InputCheck::PositiveInteger,
     {1, 255},
     true},
    {nullptr,
     "温度传感器数量标记标签",
     "安装的温度传感器数量",
     "BIC温度传感器数量显示标签",
     "读BIC温感数量按钮",
     "BIC温度传感器数量设定编辑框",
     "保存BIC温感数量按钮",
     "000102",
     "010102",
     InputCheck::UnsignedInteger,
     {0, 255},
     true},
};

// The channel masks: voltage channels in 16 bits, temperature channels in one byte.
inline constexpr const char* kVoltageMaskRead = "000200";
inline constexpr const char* kVoltageMaskWrite = "010200";
inline constexpr const char* kTemperatureMaskRead = "000100";
inline constexpr const char* kTemperatureMaskWrite = "010100";

}  // namespace bms
