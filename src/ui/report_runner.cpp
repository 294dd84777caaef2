#include "ui/report_runner.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include "controls/control_index.h"
#include "core/gateway.h"
#include "ui/main_window.h"
#include "ui/report_content.h"

namespace bms {

ReportRunner::ReportRunner(MainWindow& main)
    : QObject(&main),
      main_(main),
      path_(main.controls().get<QLineEdit>("reportPathEdit")),
      progress_(main.controls().get<QProgressBar>("reportProgress")),
      status_(main.controls().get<QLabel>("reportStatusLabel")) {
    connect(main.controls().get<QAbstractButton>("reportButton"), &QAbstractButton::clicked, this,
            &ReportRunner::press);
}

QString ReportRunner::text(const char* chinese, const char* english) const {
    return inDisplayLanguage(main_.controls(), chinese, english);
}

void ReportRunner::press() {
    if (isRunning())
        cancel();
    else
        start();
}

void ReportRunner::start() {
    const std::optional<ReportPaths> paths = reportPaths(path_->text());
    if (!paths) {
        status_->setText(text("请先输入报告文件路径。", "Type the report's path first."));
        return;
    }
    paths_ = paths;
    language_ = displayLanguage(main_.controls());
    started_ = QDateTime::currentDateTimeUtc();
    linkOpen_ = main_.gateway().connectionOpen();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    if (!linkOpen_) {
        // Nothing can be read: the report shows the values last read.
        write({});
        return;
    }
    status_->setText(text("正在读取参数…（再按一次“报告”取消）",
                          "Reading the parameters… (press \"Report\" again to cancel)"));
    startRead();
}

void ReportRunner::cancel() {
    paths_.reset();
    status_->setText(text("已取消，没有写入报告。", "Cancelled: no report was written."));
}

void ReportRunner::startRead() {
    QTimer::singleShot(0, this, [this] {
        if (isRunning()) readFinished(false, {});
    });
}

void ReportRunner::readFinished(bool cancelled, const QStringList& unanswered) {
    if (cancelled || !isRunning()) return;
    progress_->setValue(progress_->maximum());
    write(unanswered);
}

void ReportRunner::write(const QStringList& unanswered) {
    const ReportPaths paths = *std::exchange(paths_, std::nullopt);
    ReportContent report = gatherReport(main_, language_);
    report.time = started_;
    report.parametersRead = linkOpen_;
    report.unanswered = unanswered;
    const QString failure = writeReport(report, paths);
    if (!failure.isEmpty()) {
        status_->setText(text("报告写入失败：", "Writing the report failed: ") + failure);
        return;
    }
    QString status =
        text("报告已写入 %1 和 %2。", "Report written to %1 and %2.")
            .arg(QDir::toNativeSeparators(paths.pdf), QDir::toNativeSeparators(paths.html));
    if (!linkOpen_)
        status += text(" 未连接BMC：参数没有重新读取。",
                       " Not connected to a BMC: the parameters were not read again.");
    if (!unanswered.isEmpty())
        status += text(" %1 个参数未应答：%2", " %1 rows did not answer: %2")
                      .arg(unanswered.size())
                      .arg(unanswered.join(QStringLiteral(", ")));
    status_->setText(status);
}

void installReportRunner(MainWindow& main) {
    new ReportRunner(main);
}

}  // namespace bms
