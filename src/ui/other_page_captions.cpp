// Chinese and English captions of page "Other": the buttons that open the secondary windows.

#include "ui/other_page_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// One entry per button or label of the page, each with its caption in both languages;
// addOtherPageCaptions appends them in this order.
const CaptionEntry kOtherPageEntries[] = {
    {"Debug按钮", kCaption, "数据调试", "Data Debug"},
    {"打开24L01无线通信设置窗口按钮", kCaption, "NRF24L01设置", "Set NRF24L01"},
    {"打开环境温湿度窗口按钮", kCaption, "环境温湿度", "Temp and Hum"},
    {"打开定位信息窗口按钮", kCaption, "定位信息", "GPS position info"},
    {"打开开关量控制窗口按钮", kCaption, "开关量控制", "Switch control"},
    {"打开充电模块设置窗口按钮", kCaption, "充电模块设置", "Charging module"},
    {"打开电能表信息窗口按钮", kCaption, "交流电能表", "AC energy meter"},
    {"打开PCS设置窗口按钮", kCaption, "PCS设置", "PCS settings"},
    {"打开MPPT设置窗口按钮", kCaption, "MPPT设置", "MPPT settings"},
    {"打开EMS设置窗口按钮", kCaption, "EMS设置", "EMS settings"},
    {"储能单元并机设置按钮", kCaption, "储能单元并机设置", "Parallel units"},
    {"打开直流电能表信息窗口按钮", kCaption, "直流电能表", "DC energy meter"},
    {"打开数据记录器设置窗口按钮", kCaption, "数据记录器设置", "Data logger"},
    {"打开数据记录器设置窗口按钮1", kCaption, "WiFi联网设置", "WiFi settings"},
    {"trendsButton", kCaption, "趋势图", "Trends"},
    {"parameterBackupButton", kCaption, "参数备份与恢复", "Parameter backup"},
    {"changeJournalButton", kCaption, "修改记录", "Change journal"},
    {"reportGroup", kCaption, "调试报告", "Commissioning report"},
    {"reportPathLabel", kCaption, "文件", "File"},
    {"reportButton", kCaption, "报告", "Report"},
};

}  // namespace

// Appends every entry at the end of the table and replaces nothing, so a second call on the same
// table adds each entry again as a duplicate.
void addOtherPageCaptions(CaptionTable& table) {
    table.insert(table.end(), std::begin(kOtherPageEntries), std::end(kOtherPageEntries));
}

}  // namespace bms
