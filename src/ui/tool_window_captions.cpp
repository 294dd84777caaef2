// Chinese and English captions of the trend window, the cell chart, the parameter backup window
// and the change journal window.

#include "ui/tool_window_captions.h"

namespace bms {
namespace {

using namespace caption_target;

}  // namespace

// Each row names a control by its object name, or gives nullptr together with kTitle for the
// window itself, then says which text of it the row sets, followed by the Chinese and the English
// text.
const CaptionTable& trendsCaptions() {
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const CaptionTable table = {
        {nullptr, kTitle, "趋势图", "Trends"},
        {"trendSpanLabel", kCaption, "显示最近", "Show the last"},
        {"packVoltageChartTitle", kCaption, "总电压（V）", "Pack voltage (V)"},
        {"packCurrentChartTitle", kCaption, "电流（A）", "Current (A)"},
        {"socChartTitle", kCaption, "SOC（%）", "State of charge (%)"},
        {"cellSpreadChartTitle", kCaption, "单体压差（mV）", "Cell voltage spread (mV)"},
        {"recordingGroup", kCaption, "记录到CSV文件", "Record to a CSV file"},
        {"recordingPathLabel", kCaption, "文件", "File"},
        {"recordingRateLabel", kCaption, "间隔", "Every"},
        {"recordingBrowseButton", kCaption, "浏览…", "Browse…"},
        {"recordingStartButton", kCaption, "开始记录", "Start recording"},
        {"recordingStopButton", kCaption, "停止记录", "Stop recording"},
    };
    // Callers get a reference to the one table that the static holds.
    return table;
}

const CaptionTable& cellChartCaptions() {
    // The cell chart window has only a translated title.
    static const CaptionTable table = {{nullptr, kTitle, "单体电压图", "Cell voltages"}};
    return table;
}

const CaptionTable& parameterBackupCaptions() {
    // The path labels and browse buttons of the backup and restore groups each get their own row
    // even where the texts repeat, since each row names a single control.
    static const CaptionTable table = {
        {nullptr, kTitle, "参数备份与恢复", "Parameter backup and restore"},
        {"backupGroup", kCaption, "读取全部参数并备份", "Back up all parameters"},
        {"backupPathLabel", kCaption, "文件", "File"},
        {"backupBrowseButton", kCaption, "浏览…", "Browse…"},
        {"backupReadAllButton", kCaption, "读取全部参数", "Read all parameters"},
        {"backupUnansweredLabel", kCaption, "未应答的参数", "Did not answer"},
        {"restoreGroup", kCaption, "恢复", "Restore"},
        {"restorePathLabel", kCaption, "文件", "File"},
        {"restoreBrowseButton", kCaption, "浏览…", "Browse…"},
        {"restoreLoadButton", kCaption, "载入并比较", "Load and compare"},
        {"restoreSelectDifferingButton", kCaption, "选择不同的行", "Select the differing rows"},
        {"restoreSelectNoneButton", kCaption, "全不选", "Select none"},
        {"restoreWriteButton", kCaption, "写入选择的行", "Write the selected rows"},
        {"restoreOtherBmcConfirmButton", kCaption, "仍然写入", "Write anyway"},
        {"restoreOtherBmcCancelButton", kCaption, "不写入", "Do not write"},
        {"sequenceCancelButton", kCaption, "取消", "Cancel"},
    };
    return table;
}

const CaptionTable& changeJournalCaptions() {
    // The journal window's table covers its filter, clear and export controls besides the title.
    static const CaptionTable table = {
        {nullptr, kTitle, "修改记录", "Change journal"},
        {"journalWindowFilterLabel", kCaption, "窗口", "Window"},
        {"journalWindowFilterCombo", 1, "全部窗口", "All windows"},
        {"journalClearViewButton", kCaption, "清除显示", "Clear the view"},
        {"journalExportPathLabel", kCaption, "CSV文件", "CSV file"},
        {"journalExportButton", kCaption, "导出CSV", "Export CSV"},
    };
    return table;
}

}  // namespace bms
