// Page "运行监视": the running information tabs and the cell group.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "monitor/cell_layout.h"
#include "monitor/fault_page.h"
#include "monitor/monitor_pages.h"
#include "monitor/summary_page.h"

namespace bms {
namespace {

// Page "访问密码": changing the password the relay asks for.
void buildAccessPasswordPage(QWidget* page) {
    // Captions sit in column 0 and edits in column 1. The hint spans both columns in row 3, and
    // the stretch on row 4 keeps the rows at the top.
    auto* grid = new QGridLayout(page);
    grid->addWidget(makeLabel("新密码标签", "输入新密码"), 0, 0);
    auto* password = makeEdit("新密码编辑框");
    // Both password edits hide their input. resetSummaryDisplay looks them up by these names to
    // clear them, so the names must stay as they are.
    password->setEchoMode(QLineEdit::Password);
    grid->addWidget(password, 0, 1);
    grid->addWidget(makeLabel("重复输入密码标签", "重复输入"), 1, 0);
    auto* repeat = makeEdit("重复输入密码编辑框");
    repeat->setEchoMode(QLineEdit::Password);
    grid->addWidget(repeat, 1, 1);
    grid->addWidget(makeButton("修改密码按钮", "保存"), 2, 0);
    grid->addWidget(makeLabel("修改密码状态标签", "*"), 2, 1);
    auto* hint = makeLabel("恢复默认密码提示标签",
                           "BMS访问密码，仅支持阿拉伯数字、26个区分大小写的英文字母、不支持符号、"
                           "空格等。如果忘记了BMS访问密码，请参照说明书，进行恢复默认密码的操作。"
                           "注意这里是BMS访问密码，并不是WIFI热点的密码。");
    // Word wrap lets the long hint fit the two-column span instead of widening the page.
    hint->setWordWrap(true);
    grid->addWidget(hint, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

// Group "分组框1": the installed BIC count heads the cell browsing.
QGroupBox* buildCellGroup() {
    auto* cells = makeGroup("分组框1", "");
    auto* installed = new QHBoxLayout;
    installed->addWidget(makeLabel("系统安装BIC数量标记标签1", "系统安装了"));
    installed->addWidget(makeValueLabel("监视界面的安装BIC数量显示标签", "*", {.widest = "000"}));
    installed->addWidget(makeLabel("系统安装BIC数量标记标签2", "个BIC"));
    installed->addStretch(1);
    installed->addWidget(makeButton("cellChartButton", "图表"));

    auto* layout = new QVBoxLayout(cells);
    layout->addLayout(installed);
    layout->addLayout(buildCellTable());
    layout->addStretch(1);
    return cells;
}

}  // namespace

QWidget* buildMonitorPage() {
    // The order of these captions fixes the page indices 0-3 used below, so reordering tabs means
    // changing both.
    auto* info = makeTabs("运行信息选择夹", {"运行信息", "附加信息", "控制", "访问密码"});
    buildRunningInfoPage(page(info, 0));
    buildAppendInfoPage(page(info, 1));
    buildControlPage(page(info, 2));
    buildAccessPasswordPage(page(info, 3));

    // The group's captions and value labels come from makeLabel and makeValueLabel.
    auto* cells = buildCellGroup();

    auto* monitor = new QWidget;
    auto* layout = new QHBoxLayout(monitor);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    // Stretch factors 477 and 340 split spare width about 58% to the tabs and 42% to the cells
    // (477 / 817).
    layout->addWidget(info, 477);
    layout->addWidget(cells, 340);
    return monitor;
}

}  // namespace bms
