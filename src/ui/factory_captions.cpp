// Chinese and English captions of the factory calibration and BIC calibration windows.

#include "ui/factory_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// Starts from the literal entries and then adds the captions shared by several controls. The
// result becomes the table that factoryCalibrationCaptions holds.
CaptionTable buildFactoryCalibrationCaptions() {
    CaptionTable table = {
        {nullptr, kTitle, "出厂参数标定", "Factory calibration"},
        {"已经预置BMC模块参数组提示标签1", kCaption, "操作间隔延时(mS)", "Step delay (ms)"},
        {"窗口2标签1", kCaption, "标定 BMC编号", "BMC number"},
        {"窗口2标签3", kCaption, "标定 累计工作时间", "Total working time"},
        {"窗口2标签5", kCaption, "标定 累计充电电量", "Total charged energy"},
        {"窗口2标签7", kCaption, "标定 累计放电电量", "Total discharged energy"},
        {"一键内部参数标定按钮", kCaption, "一键内部参数标定", "One-click internal calibration"},
        {"预置BMC参数组1按钮", kCaption, "预置BMC参数组1", "Preset BMC parameter set 1"},
        {"预标定BMC模块按钮", kCaption, "预标定BMC模块", "Pre-calibrate the BMC"},
        {"已预置CCM参数组1按钮1", kCaption, "预置CCM参数组1", "Preset CCM parameter set 1"},
        {"预标定CCM模块按钮", kCaption, "预标定CCM模块", "Pre-calibrate the CCM"},
        {"stopSequenceButton", kCaption, "停止", "Stop"},
        {"firstWriteConfirmButton", kCaption, "写入", "Write"},
        {"firstWriteCancelButton", kCaption, "不写入", "Do not write"},
    };
    // The four write buttons show 标定 in Chinese but Write in English, one button for each value
    // listed above: BMC number, working time, charged energy and discharged energy.
    addSharedCaption(table, "标定", "Write",
                     {"标定BMC编号按钮", "标定累计工作时间按钮", "标定累计充电电量按钮",
                      "标定累计放电电量按钮"});
    // Two hint labels show the same long warning, so it is listed once with both names.
    addSharedCaption(table, "确保分流器处于无电流状态，并接线正确",
                     "Make sure that no current flows through the shunt and that it is wired "
                     "correctly",
                     {"已经预置CCM模块参数组提示标签4", "已经预置CCM模块参数组提示标签1"});
    return table;
}

}  // namespace

// Built on the first call only; later calls return the same table.
const CaptionTable& factoryCalibrationCaptions() {
    static const CaptionTable table = buildFactoryCalibrationCaptions();
    return table;
}

// A literal table with no shared captions, so each of the read, copy and save buttons gets an
// entry of its own.
const CaptionTable& bicCalibrationCaptions() {
    static const CaptionTable table = {
        {nullptr, kTitle, "BIC校准", "BIC calibration"},
        {"温度传感器数量标记标签3", kCaption, "方法1：直接修改REF(mV)",
         "Method 1: set REF directly (mV)"},
        {"温度传感器数量标记标签1", kCaption, "REF（2485~2515）", "REF (2485~2515)"},
        {"读BIC基准电压按钮", kCaption, "读取", "Read"},
        {"复制BIC基准电压按钮", kCaption, "复制", "Copy"},
        {"保存BIC基准电压按钮", kCaption, "保存", "Save"},
        {"温度传感器数量标记标签4", kCaption, "方法2：实际测试值输入(mV)",
         "Method 2: enter a measured voltage (mV)"},
        {"温度传感器数量标记标签", kCaption, "单体号", "Cell"},
        {"温度传感器数量标记标签2", kCaption, "电压值", "Voltage"},
        {"校准BIC某节单体电压按钮", kCaption, "校准", "Calibrate"},
        {"切换至BIC单体查看按钮", kCaption, "切换至BIC单体查看页面", "Show the BIC's cells"},
        {"实时BIC编号标记标签3", kCaption, "请切换显示，至需要校准的BIC编号",
         "Page to the BIC to calibrate"},
        {"实时BIC编号标记标签1", kCaption, "当前第", "Now No."},
        {"实时BIC编号标记标签2", kCaption, "号BIC", "BIC"},
    };
    return table;
}

}  // namespace bms
