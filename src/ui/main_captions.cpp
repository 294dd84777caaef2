// Chinese and English captions of the controls whose text follows the display language.

#include "ui/main_captions.h"

#include "controls/window_catalog.h"
#include "ui/accessory_captions.h"
#include "ui/charging_captions.h"
#include "ui/error_notice_captions.h"
#include "ui/factory_captions.h"
#include "ui/frame_monitor_captions.h"
#include "ui/meter_captions.h"
#include "ui/nrf24_wifi_logger_captions.h"
#include "ui/other_page_captions.h"
#include "ui/parameter_captions.h"
#include "ui/power_device_captions.h"
#include "ui/tool_window_captions.h"

namespace bms {
namespace {

using namespace caption_target;

// Each entry names a control, a target, and its Chinese and English text. A number in place of
// kCaption picks a tab page by its position, counted from 1. For example, {"总选择夹", 3, ...} is the
// third page added in buildLayout, 参数标定.
CaptionTable buildMainWindowCaptions() {
    // The grouped entries mirror the window's areas. The lookup matches only on text, so the
    // grouping has no effect on the result.
    CaptionTable table = {
        // Connection settings.
        {"串口号标签", kCaption, "串口号", "Port ID"},
        {"BMC编号标签", kCaption, "BMC编号", "BMC No."},
        {"串口通信单选框", kCaption, "串口/485/CAN", "COM/485/CAN"},
        {"网络通信单选框", kCaption, "网络/IP", "Network/IP"},
        {"连接设置单选框", kCaption, "连接设置", "Setup connection"},
        {"网络地址标签", kCaption, "网络地址", "Network address"},
        {"服务器端口标签", kCaption, "端口", "Port"},
        {"远程密码标签", kCaption, "密码", "Password"},
        {"autoReconnectCheckBox", kCaption, "自动重连", "Reconnect automatically"},
        {"answerDeadlineLabel", kCaption, "应答期限（秒）", "Answer deadline (s)"},
        {"verifyAfterSaveCheckBox", kCaption, "保存后回读核对", "Read back after saving"},

        // Tab page names.
        {"运行信息选择夹", 1, "运行信息", "Run Info"},
        {"运行信息选择夹", 2, "附加信息", "Append Info"},
        {"运行信息选择夹", 3, "控制", "Control"},
        {"运行信息选择夹", 4, "访问密码", "Access password"},
        {"总选择夹", 1, "运行监视", "Run Monitoring"},
        {"总选择夹", 2, "数据查询", "Data Query"},
        {"总选择夹", 3, "参数标定", "Parameter Calibration"},
        {"总选择夹", 4, "关于本软件", "About this software"},
        {"总选择夹", 5, "其他", "Other"},
        // The fault lamps' columns keep their abbreviations in both languages; "Other" is a word.
        {"故障信息显示标签10", kCaption, "其他", "Other"},
        {"数据查询分页选择夹", 1, "数据记录", "Data record"},
        {"参数标定选择夹", 1, "允许设定", "Allow set"},
        {"参数标定选择夹", 2, "单体电压", "Cell Voltage"},
        {"参数标定选择夹", 3, "温度", "Temperature"},
        {"参数标定选择夹", 4, "BIC", "BIC"},
        {"BIC分项设置选择夹", 1, "所有BIC", "All BIC"},
        {"BIC分项设置选择夹", 2, "每个BIC", "Each BIC"},
        {"BIC传感器通道设置方法选择夹", 1, "方法1", "Method 1"},
        {"BIC传感器通道设置方法选择夹", 2, "方法2", "Method 2"},
        {"参数标定选择夹", 5, "功率表", "Power meter"},
        {"参数标定选择夹", 6, "整组设置", "Pack set"},
        {"参数标定选择夹", 7, "特性", "Characteristic"},
        {"参数标定选择夹", 8, "信号", "Signal"},
        {"参数标定选择夹", 9, "GB/T直流充电", "GB/T DC Charge"},

        // Page "运行信息".
        {"预计电量标记标签", kCaption, "预计电量", "Estimated Battery Level"},
        {"电流标记标签", kCaption, "电流", "Current"},
        {"管理器主机温度标记标签", kCaption, "管理器主机温度", "BMC Temperature"},
        {"总电压标记标签", kCaption, "总电压", "Total Voltage"},
        {"功率标记标签", kCaption, "功率", "Power"},
        {"最高单体电压标记标签", kCaption, "最高单体电压", "Max Voltage Cell"},
        {"最低单体电压标记标签", kCaption, "最低单体电压", "Min Voltage Cell"},
        {"最高单体温度标记标签", kCaption, "最高单体温度", "Max Temperature Cell"},
        {"最低单体温度标记标签", kCaption, "最低单体温度", "Min Temperature Cell"},
        {"充电控制标记标签", kCaption, "充电接受能力", "Charge accept ability"},
        {"放电控制标记标签", kCaption, "放电输出能力", "Discharge output ability"},
        {"最高BIC温度标记标签", kCaption, "最高BIC电路板温度", "Max BIC PCB Temperature"},
        {"最低BIC温度标记标签", kCaption, "最低BIC电路板温度", "Min BIC PCB temperature"},
        {"主接触器标记框", kCaption, "主接触器", "Main Relay"},
        {"低压供电12V值标记标签", kCaption, "12V供电电源", "BMS 12V voltage"},
        {"对外报告充电剩余容量标记标签", kCaption, "对外报告充电剩余容量",
         "Reported chargeable energy"},
        {"对外报告放电剩余容量标记标签", kCaption, "对外报告放电剩余容量",
         "Reported dischargeable energy"},

        // Page "附加信息".
        {"最高单体电压位置标题标签", kCaption, "最高单体电压位置", "Max voltage cell location"},
        {"最低单体电压位置标题标签", kCaption, "最低单体电压位置", "Min voltage cell location"},
        {"最高温度点位置标题标签", kCaption, "最高温度点位置", "Max temperature location"},
        {"最低温度点位置标题标签", kCaption, "最低温度点位置", "Min temperature location"},
        {"最高温度的BIC电路板标题标签", kCaption, "最高温度的BIC电路板", "Max temperature BIC"},
        {"最低温度的BIC电路板标题标签", kCaption, "最低温度的BIC电路板", "Min temperature BIC"},
        {"剩余电量标记标签", kCaption, "剩余电量", "Remaining kWh"},
        {"BMC固件版本标题", kCaption, "BMC固件版本", "BMC firmware version"},

        // Group "分组框1": cell table and BIC browsing.
        // The caption after the count ("个BIC", "BIC" or "BICs") follows the count: the cell
        // page writes it.
        {"系统安装BIC数量标记标签1", kCaption, "系统安装了", "System has"},
        {"单体电压标记标签", kCaption, "电压", "Voltage"},
        {"单体序号标记标签", kCaption, "单体", "Cell"},
        {"平衡状态标记标签", kCaption, "平衡", "Balance"},
        {"温度传感器标记标签", kCaption, "传感器", "Sensor"},
        {"温度值标记标签", kCaption, "温度", "TEMP"},
        {"读取单体信息选择框", kCaption, "读取单体信息", "Read Cell Info"},
        {"计划读取BIC编号标记标签1", kCaption, "计划读取第", "Plan to read No."},
        {"计划读取BIC编号标记标签2", kCaption, "号BIC单体信息", "BIC cell Info"},
        {"实时BIC编号标记标签1", kCaption, "当前第", "Now No."},
        {"实时BIC编号标记标签2", kCaption, "号BIC,电路板温度", "BIC,PCB TEMP is"},
        {"cellChartButton", kCaption, "图表", "Chart"},

        // Page "访问密码".
        {"新密码标签", kCaption, "输入新密码", "New password"},
        {"重复输入密码标签", kCaption, "重复输入", "Repeat input"},
        {"恢复默认密码提示标签", kCaption,
         "BMS访问密码，仅支持阿拉伯数字、26个区分大小写的英文字母、不支持符号、空格等。"
         "如果忘记了BMS访问密码，请参照说明书，进行恢复默认密码的操作。"
         "注意这里是BMS访问密码，并不是WIFI热点的密码。",
         "The BMS access password supports only numbers (0-9) and case-sensitive letters (A-Z, "
         "a-z). Special characters and spaces are not allowed. If forgotten, restore the default "
         "password as described in the manual. Note: This is the BMS access password, not the "
         "Wi-Fi hotspot password."},

        // Page "控制".
        {"控制退出故障状态分组框", kCaption, "退出故障状态", "Exit Fault state"},
        {"重新尝试启动确认码提示标签", kCaption, "输入411用于确认操作",
         "Enter 411 to confirm the operation"},
        {"重新尝试启动按钮", kCaption, "尝试重新启动", "Try restart"},

        // Page "数据记录".
        {"本次运行时间标题", kCaption, "本次运行时间（秒）", "This time running sec"},
        {"BMS累计运行时间标题", kCaption, "BMS累计运行时间（秒）", "Cumulative running sec"},
        {"运行时间小计1标题", kCaption, "运行时间小计1（秒）", "Subtotal 1 running sec"},
        {"运行时间小计2标题", kCaption, "运行时间小计2（秒）", "Subtotal 2 running sec"},
        {"总累计充电电量标题", kCaption, "总累计充电电量（kWh）", "Cumulative charge kWh"},
        {"充电电量小计1标题", kCaption, "充电电量小计1（kWh）", "Subtotal 1 charge kWh"},
        {"充电电量小计2标题", kCaption, "充电电量小计2（kWh）", "Subtotal 2 charge kWh"},
        {"总累计放电电量标题", kCaption, "总累计放电电量（kWh）", "Cumulative discharge kWh"},
        {"放电电量小计1标题", kCaption, "放电电量小计1（kWh）", "Subtotal 1 discharge kWh"},
        {"放电电量小计2标题", kCaption, "放电电量小计2（kWh）", "Subtotal 2 discharge kWh"},

        // Page "参数标定".
        {"设置提示信息标签", kCaption, "保存设定后，请务必多次重新读取各个参数，仔细核对是否正确！",
         "After saving the settings, be sure to re read each parameter several times and "
         "carefully check whether it is correct!"},
        {"方式1分组框", kCaption, "方式1", "Method 1"},
        {"打开制冷和加热控制模块设定窗口按钮", kCaption, "制冷和加热控制模块设定",
         "Cooling and Heating control module Settings"},
        {"选装模块设置分组框", kCaption, "选装模块", "Optional module"},
        {"电流检测标定分组框", kCaption, "电流检测标定", "Current detection and calibration"},
        {"总电压检测标定分组框", kCaption, "总电压检测标定",
         "Total voltage detection and calibration"},
    };
    // One caption pair is passed together with the list of buttons on the 运行信息 and 附加信息 pages that
    // share it.
    addSharedCaption(table, "读取", "Read",
                     {"读剩余KWH按钮", "读BMC主机版本按钮", "读最高最低电压温度所在位置按钮",
                      "读最高最低BIC温度位置按钮"});
    // A shared-caption call with a single control, so the 保存/Save pair joins the same text-matched
    // pool as the others.
    addSharedCaption(table, "保存", "Save", {"修改密码按钮"});
    // Both counter-clearing buttons show the same 清零/Zero caption.
    addSharedCaption(table, "清零", "Zero", {"清零发送计数按钮", "清零接收计数按钮"});
    // Page "数据记录": the counters' read and clear buttons and the hints beside the clears.
    addSharedCaption(table, "读取", "Read",
                     {"读本次运行时间按钮", "读BMS累计运行时间按钮", "读运行时间小计1按钮",
                      "读运行时间小计2按钮", "读总累计充电电量按钮", "读充电电量小计1按钮",
                      "读充电电量小计2按钮", "读总累计放电电量按钮", "读放电电量小计1按钮",
                      "读放电电量小计2按钮"});
    // These are the six clear buttons of the 数据记录 page, one for each subtotal.
    addSharedCaption(table, "清零", "Zero",
                     {"清时间小计1按钮", "清时间小计2按钮", "清充电电量小计1按钮",
                      "清充电电量小计2按钮", "清放电电量小计1按钮", "清放电电量小计2按钮"});
    // There are six hint labels, one beside each clear button listed above.
    addSharedCaption(table, "清零：输入411并确认", "Clear:enter 411 and confirm",
                     {"输入123确认提示标签1", "输入123确认提示标签2", "输入123确认提示标签3",
                      "输入123确认提示标签4", "输入123确认提示标签5", "输入123确认提示标签6"});
    // The parameter, charging and other-page captions are appended after the main table's own
    // entries. Because the caption lookup returns its first match, an entry above wins over a
    // later one with the same text.
    addParameterCaptions(table);
    addChargingCaptions(table);
    addOtherPageCaptions(table);
    return table;
}

}  // namespace

// The table is built on the first call; C++ runs that initialisation once, even across threads,
// and every later call returns the same object.
const CaptionTable& mainWindowCaptions() {
    static const CaptionTable table = buildMainWindowCaptions();
    return table;
}

// Searches the list below in order and returns nullptr for any id it does not contain.
const CaptionTable* secondaryWindowCaptions(WindowId id) {
    // Pairs a window with the function that returns its table, so no table is built until one is
    // asked for.
    struct WindowCaptions {
        WindowId id;
        const CaptionTable& (*table)();
    };
    // Holds function pointers, not tables, which lets the array be constexpr. Each table is built
    // on its function's first call.
    static constexpr WindowCaptions kTables[] = {
        {WindowId::FrameMonitor, frameMonitorCaptions},
        {WindowId::ErrorNotice, errorNoticeCaptions},
        {WindowId::Location, locationCaptions},
        {WindowId::SwitchControl, switchControlCaptions},
        {WindowId::Environment, environmentCaptions},
        {WindowId::Nrf24, nrf24Captions},
        {WindowId::ChargerModule, chargerModuleCaptions},
        {WindowId::AcMeter, acMeterCaptions},
        {WindowId::Pcs, pcsCaptions},
        {WindowId::Mppt, mpptCaptions},
        {WindowId::Ems, emsCaptions},
        {WindowId::ParallelUnit, parallelUnitCaptions},
        {WindowId::DcMeter, dcMeterCaptions},
        {WindowId::DataLogger, dataLoggerCaptions},
        {WindowId::Wifi, wifiCaptions},
        {WindowId::ThermalModule, thermalModuleCaptions},
        {WindowId::Insulation, insulationCaptions},
        {WindowId::FactoryCalibration, factoryCalibrationCaptions},
        {WindowId::BicCalibration, bicCalibrationCaptions},
        {WindowId::Trends, trendsCaptions},
        {WindowId::CellChart, cellChartCaptions},
        {WindowId::ParameterBackup, parameterBackupCaptions},
        {WindowId::ChangeJournal, changeJournalCaptions},
    };
    // Returns the first entry whose id matches and calls its function, which builds that table if
    // it is the first request.
    for (const WindowCaptions& entry : kTables)
        if (entry.id == id) return &entry.table();
    return nullptr;
}

namespace {

// The main window is found by its object name. Any other window goes through windowIdByName, and a
// name that is unknown, or has no table, gives nullptr.
const CaptionTable* tableOf(const QString& window, const QString& mainWindow) {
    if (window == mainWindow) return &mainWindowCaptions();
    const std::optional<WindowId> id = windowIdByName(window);
    return id ? secondaryWindowCaptions(*id) : nullptr;
}

// Any language other than Chinese gets the English text.
QString inLanguage(const CaptionEntry& entry, Language language) {
    return QString::fromUtf8(language == Language::Chinese ? entry.chinese : entry.english);
}

}  // namespace

// Returns two lambdas, each holding a copy of the main window's name, so the lookup stays valid
// after the caller's string is gone.
CaptionLookup captionTablesLookup(const QString& mainWindow) {
    CaptionLookup lookup;
    // Returns the text of the first kTitle entry in the window's table, in the requested language.
    lookup.title = [mainWindow](const QString& window, Language language) {
        // The main window's title is the product's long name with the support address: a
        // table column names it shortly.
        if (window == mainWindow)
            return language == Language::Chinese ? QStringLiteral("主窗口")
                                                 : QStringLiteral("Main window");
        // A window with no table, or with no kTitle entry, keeps its own name. For example,
        // "SomeWindow" comes back as "SomeWindow".
        if (const CaptionTable* table = tableOf(window, mainWindow))
            for (const CaptionEntry& entry : *table)
                if (entry.target == CaptionEntry::kTitle) return inLanguage(entry, language);
        return window;
    };
    // Translates a caption by its text alone, without knowing which control it belongs to. For
    // example, "Read " on the main window trims to "Read", matches the first shared 读取/Read entry,
    // and in Chinese gives "读取".
    lookup.caption = [mainWindow](const QString& window, const QString& caption,
                                  Language language) {
        const CaptionTable* table = tableOf(window, mainWindow);
        const QString wanted = caption.trimmed();
        // An unknown window, or a caption that is blank after trimming, is returned exactly as
        // given, untrimmed.
        if (!table || wanted.isEmpty()) return caption;
        for (const CaptionEntry& entry : *table) {
            // Titles and tool tips are skipped, so only control captions and tab page names are
            // matched.
            if (entry.target == CaptionEntry::kTitle || entry.target == CaptionEntry::kToolTip)
                continue;
            // Both language columns are compared, so a caption recorded in either language is
            // recognised. The first matching entry wins.
            if (QString::fromUtf8(entry.chinese).trimmed() == wanted ||
                QString::fromUtf8(entry.english).trimmed() == wanted)
                return inLanguage(entry, language);
        }
        // With no match, the original text comes back unchanged, leading and trailing spaces
        // included.
        return caption;
    };
    return lookup;
}

}  // namespace bms
