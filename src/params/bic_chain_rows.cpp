// Page "BIC", page "所有BIC": what the BMC keeps for the whole chain of BICs. Both blocks answer
// a refused write with "Error".

#include "params/parameter_row.h"

namespace bms {
namespace {

constexpr ParameterBlock kInstalledCount{"09A00100", "09A10101", "09A00102", "09A10103", false};
constexpr ParameterBlock kThermistorType{"09A00104", "09A10105", "09A00106", "09A10107", false};

constexpr ParameterRow kBicChainRows[] = {
    {&kInstalledCount,
     nullptr,
     "参数标定界面安装BIC数量显示标签",
     "安装BIC数量设定编辑框",
     "读安装BIC数量按钮",
     "保存安装BIC数量按钮",
     ValueCoding::UnsignedByte,
     InputCheck::SignedInteger,
     {1, 253},
     0,
     {"BIC连接设定分组框", "P1", "安装BIC数量标记标签", "安装BIC数量（个）", nullptr}},
    {&kThermistorType,
     nullptr,
     "热敏电阻类型显示标签",
     "热敏电阻类型设定编辑框",
     "读热敏电阻类型按钮",
     "保存热敏电阻类型按钮",
     ValueCoding::UnsignedByte,
     InputCheck::SignedInteger,
     {0, 255},
     0,
     {"热敏电阻类型设定分组框", "P5", "热敏电阻类型标记标签", "热敏电阻类型", nullptr}},
};

}  // namespace

std::span<const ParameterRow> bicChainRows() {
    return kBicChainRows;
}

}  // namespace bms
