// Every edit box and combo box of the main window and of every window of the catalog says what
// it accepts, in both languages, unless the table below says why it does not. A new editor
// without a description fails here, and so does an entry of the table for an editor that is
// gone or has gained one.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <set>
#include <string>
#include <utility>

#include "controls/input_hint.h"
#include "controls/window_catalog.h"
#include "controls/window_registry.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

constexpr const char* kMain = "MainWindow";

// Editors that deliberately have no description: they feed no save to the BMC or a module.
struct Undescribed {
    const char* window;  // a catalog name, or kMain
    const char* editor;
    const char* why;
};

constexpr const char* kLink = "how the tool reaches the BMC, not a value it saves";
constexpr const char* kCode = "a confirmation code, written beside the box, not a value";
constexpr const char* kInert = "a row without frames: its save sends nothing";
constexpr const char* kToolFile = "a file or a view of the tool itself";
constexpr const char* kComposer =
    "the register composer: its value follows the type and length chosen, and it lists each "
    "problem of a refused request in its own log";

constexpr Undescribed kUndescribed[] = {
    {kMain, "串口号选择框", kLink},
    {kMain, "网络模式选择框", kLink},
    {kMain, "服务器地址编辑框", kLink},
    {kMain, "服务器端口编辑框", kLink},
    {kMain, "远程密码编辑框", kLink},
    {kMain, "BMC编号编辑框", kLink},
    {kMain, "answerDeadlineEdit", kLink},
    {kMain, "reportPathEdit", kToolFile},
    {kMain, "BIC检测周期设定编辑框", kInert},
    {kMain, "BIC检测周期设定编辑框1", kInert},
    {kMain, "BIC检测周期设定编辑框2", kInert},
    {kMain, "清时间小计1确认码编辑框", kCode},
    {kMain, "清时间小计2确认码编辑框", kCode},
    {kMain, "清充电电量小计1确认码编辑框", kCode},
    {kMain, "清充电电量小计2确认码编辑框", kCode},
    {kMain, "清放电电量小计1确认码编辑框", kCode},
    {kMain, "清放电电量小计2确认码编辑框", kCode},
    {kMain, "重新尝试启动确认码编辑框", kCode},
    {"FrameMonitorWindow", "frameFilterEdit", kToolFile},
    {"FrameMonitorWindow", "自有标准协议发送CANID编辑框", kComposer},
    {"FrameMonitorWindow", "读写选择组合框", kComposer},
    {"FrameMonitorWindow", "读写长度组合框", kComposer},
    {"FrameMonitorWindow", "寄存器组号组合框", kComposer},
    {"FrameMonitorWindow", "起始地址编辑框", kComposer},
    {"FrameMonitorWindow", "写入数据值编辑框", kComposer},
    {"FrameMonitorWindow", "自有标准协议接收的CANID编辑框", kComposer},
    {"EnvironmentWindow", "指定编号输入编辑框", "picks the sensor whose reading shows"},
    {"DcMeterWindow", "清除正向电能小计1确认码_编辑框", kCode},
    {"DcMeterWindow", "清除反向电能小计1确认码_编辑框", kCode},
    {"DcMeterWindow", "清除正向电能小计2确认码_编辑框", kCode},
    {"DcMeterWindow", "清除反向电能小计2确认码_编辑框", kCode},
    {"InsulationWindow", "霍尔互感器规格设置编辑框2", kInert},
    {"InsulationWindow", "霍尔互感器规格设置编辑框1", kInert},
    {"InsulationWindow", "漏电预警值设置编辑框1", kInert},
    {"InsulationWindow", "漏电保护值设置编辑框1", kInert},
    {"TrendsWindow", "trendSpanCombo", kToolFile},
    {"TrendsWindow", "recordingPathEdit", kToolFile},
    {"TrendsWindow", "recordingRateCombo", kToolFile},
    {"ParameterBackupWindow", "backupPathEdit", kToolFile},
    {"ParameterBackupWindow", "restorePathEdit", kToolFile},
    {"ChangeJournalWindow", "journalWindowFilterCombo", kToolFile},
    {"ChangeJournalWindow", "journalExportPathEdit", kToolFile},
};

bool isEditor(const QWidget* widget) {
    // The line edit inside a combo box or spin box is part of that editor.
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool isDescribed(const QWidget* editor) {
    return !refusalDetail({}, editor, Language::Chinese).isEmpty() &&
           !refusalDetail({}, editor, Language::English).isEmpty();
}

using EditorName = std::pair<std::string, std::string>;  // window, editor

class InputHintCoverageTest : public test::MainWindowTest {
protected:
    // Editors of `root` without a description, and those with one, by name.
    void survey(const char* name, const QWidget* root) {
        for (const QWidget* widget : root->findChildren<QWidget*>()) {
            if (!isEditor(widget)) continue;
            const EditorName editor{name, widget->objectName().toStdString()};
            (isDescribed(widget) ? described : undescribed).insert(editor);
        }
    }

    std::set<EditorName> described;
    std::set<EditorName> undescribed;
};

TEST_F(InputHintCoverageTest, EveryEditorSaysWhatItAcceptsOrIsListedWithAReason) {
    survey(kMain, &window);
    for (const WindowInfo& info : windowCatalog())
        survey(info.name, window.windows().open(info.id));
    ASSERT_FALSE(described.empty());

    std::set<EditorName> listed;
    for (const Undescribed& entry : kUndescribed) {
        const EditorName editor{entry.window, entry.editor};
        listed.insert(editor);
        EXPECT_TRUE(undescribed.contains(editor))
            << entry.window << " / " << entry.editor << " is listed but "
            << (described.contains(editor) ? "has a description" : "does not exist");
    }
    for (const EditorName& editor : undescribed)
        EXPECT_TRUE(listed.contains(editor))
            << editor.first << " / " << editor.second << " says nothing of what it accepts";
}

}  // namespace
}  // namespace bms
