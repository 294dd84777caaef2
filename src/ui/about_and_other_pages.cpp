// The about page and page "Other" with the buttons that open the secondary windows.

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "controls/widgets.h"
#include "core/product.h"
#include "ui/main_window_pages.h"

namespace bms {

QWidget* buildAboutPage() {
    auto* page = new QWidget;
    // The editor is read-only, so the about text can be selected but not changed.
    auto* about = named<QPlainTextEdit>("关于本软件说明信息编辑框");
    about->setReadOnly(true);
    about->setPlainText(product::aboutText());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(about);
    auto* version = makeLabel("aboutVersionLabel", "");
    version->setText(product::versionLine());
    layout->addWidget(version);
    return page;
}

namespace {

// The report of the visit, beside the window-opening buttons so that they keep their places.
QWidget* buildReportGroup() {
    auto* group = makeGroup("reportGroup", "调试报告");
    auto* progress = named<QProgressBar>("reportProgress");
    // With range 0 to 1 and value 0, the %v / %m format shows "0 / 1" until the range or value
    // changes.
    progress->setRange(0, 1);
    progress->setValue(0);
    progress->setFormat(QStringLiteral("%v / %m"));
    // The status label asks for four lines and wraps its words, so a long message grows downward
    // rather than widening the group.
    auto* status = makeValueLabel("reportStatusLabel", "", {.lines = 4});
    status->setWordWrap(true);
    auto* layout = new QGridLayout(group);
    layout->addWidget(makeLabel("reportPathLabel", "文件"), 0, 0);
    layout->addWidget(makeEdit("reportPathEdit"), 0, 1);
    layout->addWidget(makeButton("reportButton", "报告"), 0, 2);
    layout->addWidget(progress, 1, 0, 1, 3);
    layout->addWidget(status, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    return group;
}

}  // namespace

QWidget* buildOtherPage() {
    // column picks grid column 0 or 1, and each button's row is its place among the entries of the
    // same column, in the order of kOpeners.
    struct Opener {
        const char* name;
        const char* caption;
        int column;
    };
    static constexpr Opener kOpeners[] = {
        {"Debug按钮", "Data Debug", 0},
        {"打开定位信息窗口按钮", "定位信息", 0},
        {"打开开关量控制窗口按钮", "开关量控制", 0},
        {"打开环境温湿度窗口按钮", "环境温湿度", 0},
        {"打开24L01无线通信设置窗口按钮", "Set NRF24L01", 0},
        {"打开充电模块设置窗口按钮", "充电模块设置", 0},
        {"打开电能表信息窗口按钮", "交流电能表", 0},
        {"打开PCS设置窗口按钮", "PCS设置", 0},
        {"打开MPPT设置窗口按钮", "MPPT设置", 0},
        {"打开EMS设置窗口按钮", "EMS设置", 0},
        {"储能单元并机设置按钮", "储能单元并机设置", 0},
        {"打开直流电能表信息窗口按钮", "直流电能表", 0},
        {"打开数据记录器设置窗口按钮", "数据记录器设置", 1},
        {"打开数据记录器设置窗口按钮1", "WiFi联网设置", 1},
        {"trendsButton", "趋势图", 1},
        {"parameterBackupButton", "参数备份与恢复", 1},
        {"changeJournalButton", "修改记录", 1},
    };

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(24);
    // Each column counts its own rows; column 0 ends with twelve buttons and column 1 with five.
    int rows[2] = {0, 0};
    for (const Opener& opener : kOpeners) {
        auto* button = makeButton(opener.name, opener.caption);
        button->setMinimumSize(216, 32);
        grid->addWidget(button, rows[opener.column]++, opener.column);
    }
    // The report group takes column 2 across all of column 0's rows, aligned to the top. The
    // stretch on the row below the last button keeps the buttons packed at the top, and the column
    // stretch gives the spare width to the report.
    grid->addWidget(buildReportGroup(), 0, 2, rows[0], 1, Qt::AlignTop);
    grid->setRowStretch(rows[0], 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace bms
