#include "controls/run_time_texts.h"

#include <QAnyStringView>

#include "controls/control_index.h"

namespace bms {
namespace {

// Chinese, English. The column a window gives is its text exactly; the other is the
// translation.
constexpr RunTimeText kTexts[] = {
    // What an edit box or combo box accepts (its tool tip, and the error notice's last line).
    {"可输入：%1", "Accepts: %1"},
    {"，单位 %1", ", unit %1"},
    {"整数，%1", "integer, %1"},
    {"小数，%1", "decimal number, %1"},
    {"列表中的 %1 项之一", "one of the %1 items of the list"},
    {"文本，%1 至 %2 字节（%3 编码）", "text of %1 to %2 bytes (encoded as %3)"},
    {"%1 至 %2（含两端）", "from %1 to %2 (both included)"},
    {"大于 %1 且不大于 %2（不含 %1，含 %2）", "above %1 up to %2 (%1 excluded, %2 included)"},
    {"不小于 %1（含 %1）", "at least %1 (%1 included)"},
    {"大于 %1（不含 %1）", "above %1 (%1 excluded)"},
    {"不大于 %1（含 %1）", "at most %1 (%1 included)"},
    {"不小于 %1 且小于 %2（含 %1，不含 %2）", "from %1 to below %2 (%1 included, %2 excluded)"},
    {"大于 %1 且小于 %2（不含两端）", "above %1 and below %2 (both excluded)"},
    {"小于 %1（不含 %1）", "below %1 (%1 excluded)"},
    {"任意有限数值", "any finite number"},
    {"%1 位十进制数字", "%1 decimal digits"},
    {"%1 位十六进制数字", "%1 hexadecimal digits"},
    {"%1 至 %2 个字符，仅限数字和英文字母", "%1 to %2 characters, digits and letters only"},
    {"%1，%2", "%1, %2"},
    {"秒", "s"},
    {"%1：%2", "%1: %2"},

    // A save that passes a limit of the same quantity, asked about before it goes out.
    {"仍然保存吗？", "Save anyway?"},
    {"%1 %2 %3 低于上次读到的 %4 %5 %3", "%1 %2 %3 is below the %4 last read, %5 %3"},
    {"%1 %2 %3 高于上次读到的 %4 %5 %3", "%1 %2 %3 is above the %4 last read, %5 %3"},
    {"%1 %2 %3 低于同时写入的 %4 %5 %3", "%1 %2 %3 is below the %4 written with it, %5 %3"},
    {"%1 %2 %3 高于同时写入的 %4 %5 %3", "%1 %2 %3 is above the %4 written with it, %5 %3"},
    {"%1 将写入的值中：", "Among the values that %1 writes:"},
    {"%1 仍在等待确认：请先在面板中确认或取消",
     "%1 is still waiting for an answer: confirm or cancel it in the panel first"},

    // A selection or code the device reports without a name.
    {"未设定", "Not Set"},
    {"未设定", "Not_Set"},
    {"未设置", "Not set"},
    {"无", "None"},
    {"未知", "unknown"},
    {"未读到", "Not read"},
    {"未使用", "Not used"},
    // A request whose answer has not come by its deadline.
    {"无应答", "No answer"},
    // The value read back after a save, in the tool tip of the row's value label.
    {"读回：%1", "Read back: %1"},
    {"无传感器", "No Sensor"},

    // The GB/T DC charging module: what it measures the current with, its socket sensors, and
    // the charger's state.
    {"充电机测量值", "Charger's measurement"},
    {"独立的电流检测", "Own current sensor"},
    {"BMC测量值", "BMC's measurement"},
    {"不使用温感", "No sensor"},
    {"1个温感", "1 sensor"},
    {"2个温感", "2 sensors"},
    {"继续", "Continue"},
    {"暂停", "Pause"},
    {"模块已收到", "Module is received"},

    // The PCS control command seen on the bus (PCS and EMS windows).
    {"PCS控制目标：", "PCS target: "},
    {"并网", "On grid"},
    {"离网", "Off grid"},
    {"充电", "charging"},
    {"放电", "discharging"},
    {"待机", "standby"},
    {"%1，模式%2，%3，系数%4", "%1, mode %2, %3, coefficient %4"},
    {"%1，模式%2，%3，功率%4W", "%1, mode %2, %3, power %4W"},

    // The insulation monitor's sensor type.
    {"剩余电流型", "Residual current "},
    {"绝缘电阻型", "Insulation resistance "},
    {"未定义", "Undefined "},

    // The DC meter's readings mirrored on its settings page.
    {"实时电压", "Live voltage "},
    {"实时电流", "Live current "},

    // The factory calibration window's sequences and the order of its pre-calibrations.
    {"延时", "Delay"},
    {"预置结果", "Preset result"},
    {"填写 %1", "Fill in %1"},
    {"%1：%2/%3 %4", "%1: %2/%3 %4"},
    {"%1：完成", "%1: done"},
    {"%1：未完成，%2 步未成功：%3", "%1: incomplete, %2 steps failed: %3"},
    {"%1：已取消", "%1: cancelled"},
    {"、", ", "},
    {"未完成", "Incomplete"},
    // The question before the window's first factory write.
    {"第一次写入前，请核对将写入的值：", "Before the first write, check the values to be written:"},
    {"（仍是初始值）", " (still the initial value)"},
    {"（%1 仍是初始值）", " (%1 still the initial value)"},
    {"写入吗？", "Write them?"},

    // The main window's context menu.
    {"导出快照…", "Export snapshot…"},
    {"趋势图…", "Trends…"},
    {"%1：已停止", "%1: stopped"},
    {"请先预置BMC参数组", "Preset the BMC parameter set first"},
    {"请先预置CCM参数组", "Preset the CCM parameter set first"},

    // The frame monitor's register page: its checks, log lines and the explained answer.
    {"输入正确的CANID,", "Enter a valid CAN ID,"},
    {"选择正确的寄存器组号,", "Choose a valid register group,"},
    {"选择正确的读写长度,", "Choose a valid length,"},
    {"选择正确的读写标志,", "Choose read or write,"},
    {"输入正确16进制起始地址,", "Enter a valid hex start address,"},
    {"输入正确的10进制起始地址,", "Enter a valid decimal start address,"},
    {"起始地址超出范围,", "Start address out of range,"},
    {"CANID、或起始地址、或写入数据值不能为空,",
     "CAN ID, start address and value to write must not be empty,"},
    {"写入数据值是否对应写入长度、且是否正确,", "Check the value to write and its length,"},
    {"写入数据值不是规范的浮点数（小数）,", "The value to write is no valid float,"},
    {"输入信息有误,", "The input is wrong,"},
    {"发送报文：%1,%2,%3,", "Sent: %1,%2,%3,"},
    {"收到报文：%1,%2,%3,", "Received: %1,%2,%3,"},
    {"请正确输入接收的CANID，否则无法显示收到的报文,",
     "Enter the CAN ID of the answers to see them,"},
    {"写操作，", "Write, "},
    {"读操作，", "Read, "},
    {"%1%2字节，%3号寄存器，10进制起始地址%4，16进制起始地址0x%5，16进制数据值0x%6，",
     "%1%2 bytes, register group %3, start address %4 (0x%5), value 0x%6, "},
    {"4字节浮点值%1，", "as a 4-byte float %1, "},

    // A link lost without the connect button, and the automatic reconnection.
    {"连接于 %1 断开：%2", "Connection lost at %1: %2"},
    {"对方关闭了连接", "the peer closed the connection"},
    {"网络出错：%1", "network error: %1"},
    {"串口设备已不存在", "the serial device is gone"},
    {"读取出错：%1", "read error: %1"},
    {"%1 正在重新连接（第 %2 次）", "Reconnecting at %1 (attempt %2)"},
    {"第 %1 次重新连接失败：%2", "Attempt %1 failed: %2"},
    {"连接被拒绝或超时", "the connection was refused or timed out"},
    {"串口无法打开", "the serial port cannot be opened"},
    {"连接已于 %1 恢复", "Connection restored at %1"},
    {"已停止自动重新连接", "Automatic reconnection stopped"},

    // The main window's status line.
    {"连接：已关闭", "Link: closed"},
    {"连接：正在连接", "Link: connecting"},
    {"连接：正常", "Link: live"},
    {"连接：已 %1 秒无数据", "Link: silent for %1 s"},
    {"连接：%1 断开", "Link: lost at %1"},
    {"最后数值于 %1", "last values at %1"},
    {"最后数值于 %1：%2 V，%3 A", "last values at %1: %2 V, %3 A"},
    {"，SOC %1 %", ", SOC %1 %"},
    {"汇总数据：%1 秒前", "Pack summary: %1 s old"},
    {"汇总数据：无", "Pack summary: none"},
    {"单体数据：%1 秒前", "Cell data: %1 s old"},
    {"单体数据：无", "Cell data: none"},
    {"修改记录：%1 行未写入磁盘", "Journal: %1 lines not on disk"},
    {"修改记录无法写入磁盘（%1）：%2 行保存在内存中，磁盘可写时写入",
     "The change journal cannot be written to disk (%1): %2 lines are kept in memory and "
     "written when the disk takes them"},

    // The tooltip of a live value that was not refreshed in time.
    {"已 %1 秒未刷新", "Not refreshed for %1 s"},
    {"已 %1 秒未刷新：读取单体信息时不查询汇总数据",
     "Not refreshed for %1 s: the summary is not polled while cells are read"},
};

}  // namespace

QString translated(const QString& text, Language language) {
    const bool chinese = language == Language::Chinese;
    const RunTimeText* other = nullptr;
    for (const RunTimeText& row : kTexts) {
        const QUtf8StringView same(chinese ? row.chinese : row.english);
        const QUtf8StringView otherColumn(chinese ? row.english : row.chinese);
        if (QAnyStringView::equal(text, same)) return text;
        if (!other && QAnyStringView::equal(text, otherColumn)) other = &row;
    }
    return other ? QString::fromUtf8(chinese ? other->chinese : other->english) : text;
}

QString translated(const char* text, Language language) {
    return translated(QString::fromUtf8(text), language);
}

QString translated(const QString& text, const ControlIndex& main) {
    return translated(text, displayLanguage(main));
}

QString translated(const char* text, const ControlIndex& main) {
    return translated(text, displayLanguage(main));
}

std::span<const RunTimeText> runTimeTexts() {
    return kTexts;
}

}  // namespace bms
