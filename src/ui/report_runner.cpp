/*
 * Runs the Report button as a toggle. start() takes the path, language and time, then asks the
 * ReadAll shared with the parameter pages to read every row. Its progressed and finished signals
 * reach this runner only while paths_ is set, so reads started elsewhere neither move this bar nor
 * write a report. write() runs at the end of the read, or at once without a link; it consumes
 * paths_, gathers the content, writes both files and reports the result in the status label.
 */
#include "ui/report_runner.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "controls/control_index.h"
#include "controls/progress_bar.h"
#include "controls/row_caption.h"
#include "core/codecs.h"
#include "core/read_all.h"
#include "params/parameter_pages.h"
#include "ui/main_window.h"
#include "ui/report_content.h"

namespace bms {
namespace {

constexpr const char* kReportFirmware = "BMC主机版本显示";
constexpr const char* kReportFirmwareRead = "读BMC主机版本按钮";

}  // namespace

// Parented to the main window, which owns the runner; installReportRunner relies on this and keeps
// no pointer.
ReportRunner::ReportRunner(MainWindow& main, ParameterPages& parameters)
    : QObject(&main),
      main_(main),
      parameters_(parameters),
      path_(main.controls().get<QLineEdit>("reportPathEdit")),
      progress_(main.controls().get<QProgressBar>("reportProgress")),
      status_(main.controls().get<QLabel>("reportStatusLabel")) {
    connect(main.controls().get<QAbstractButton>("reportButton"), &QAbstractButton::clicked, this,
            &ReportRunner::press);
    // The read-all is shared with the pages' own bars: only a read this report started counts.
    ReadAll& read = parameters.readAll();
    // The range is reset on every progress step, because the total is known only once the read
    // reports it.
    connect(&read, &ReadAll::progressed, this, [this](int done, int total) {
        if (!isRunning()) return;
        progress_->setRange(0, total);
        setProgressValue(progress_, done);
    });
    connect(&read, &ReadAll::finished, this, [this, &read](bool cancelled) {
        if (isRunning()) readFinished(cancelled, read.unanswered());
    });
}

QString ReportRunner::text(const char* chinese, const char* english) const {
    return inDisplayLanguage(main_.controls(), chinese, english);
}

// A press while paths_ is set cancels the run; otherwise it starts one.
void ReportRunner::press() {
    if (isRunning())
        cancel();
    else
        start();
}

void ReportRunner::start() {
    // A blank path leaves paths_ empty, so nothing runs and the next press starts again.
    const std::optional<ReportPaths> paths = reportPaths(path_->text());
    if (!paths) {
        status_->setText(text("请先输入报告文件路径。", "Type the report's path first."));
        return;
    }
    paths_ = paths;
    language_ = displayLanguage(main_.controls());
    // One UTC instant serves both as the report's time and as the stamp in the names of files that
    // would otherwise replace existing ones.
    started_ = QDateTime::currentDateTimeUtc();
    std::vector<ReadAllStep> steps = parameters_.readAllSteps();
    parameterLabels_.clear();
    // The labels are collected before the steps are moved into the read.
    for (const ReadAllStep& step : steps) parameterLabels_.append(step.label);
    // A range of 0 to 1 at 0 shows an empty bar until the read reports its total.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    startRead(std::move(steps));
}

void ReportRunner::cancel() {
    // Clearing paths_ first makes isRunning false, so a finished signal that follows is ignored
    // instead of reaching readFinished.
    paths_.reset();
    parameters_.readAll().cancel();
    status_->setText(text("已取消，没有写入报告。", "Cancelled: no report was written."));
}

void ReportRunner::startRead(std::vector<ReadAllStep> steps) {
    ReadAll& read = parameters_.readAll();
    parametersRead_ = read.start(std::move(steps));
    // A failed start with the read still running means another read holds it; a failed start with
    // the read stopped means there is no link.
    if (!parametersRead_ && read.isRunning()) {
        paths_.reset();
        status_->setText(text("另一个全部读取正在进行，请等它结束后再试。",
                              "Another read of all rows is running: try again when it has ended."));
        return;
    }
    if (!parametersRead_) {
        // Nothing can be read: the report shows the values read last.
        write({});
        return;
    }
    // The firmware version heads the report. Its request, a summary request that no deadline
    // follows, goes out beside the rows; the label shows the answer long before they end.
    main_.controls().get<QAbstractButton>(kReportFirmwareRead)->click();
    progress_->setRange(0, read.total());
    status_->setText(text("正在读取参数…（再按一次“报告”取消）",
                          "Reading the parameters… (press \"Report\" again to cancel)"));
}

void ReportRunner::readFinished(bool cancelled, QStringList unanswered) {
    if (cancelled) {
        cancel();
        return;
    }
    setProgressValue(progress_, progress_->maximum());
    const auto* firmware = main_.controls().get<QLabel>(kReportFirmware);
    // A firmware label still showing WaitText had no answer, so its caption heads the list of
    // unanswered rows.
    if (firmware->text() == WaitText) unanswered.prepend(rowCaption(firmware));
    write(unanswered);
}

void ReportRunner::write(const QStringList& unanswered) {
    // An earlier report at the same path stays as it is.
    const ReportPaths paths = unusedReportPaths(*std::exchange(paths_, std::nullopt), started_);
    ReportContent report = gatherReport(main_, language_, parameterLabels_);
    // The gathered content is given this run's start time, read state and unanswered rows.
    report.time = started_;
    report.parametersRead = parametersRead_;
    report.unanswered = unanswered;
    const QString failure = writeReport(report, paths);
    if (!failure.isEmpty()) {
        status_->setText(text("报告写入失败：", "Writing the report failed: ") + failure);
        return;
    }
    QString status =
        text("报告已写入 %1 和 %2。", "Report written to %1 and %2.")
            .arg(QDir::toNativeSeparators(paths.pdf), QDir::toNativeSeparators(paths.html));
    // The notes are appended after the file names, first no link and then the unanswered rows.
    if (!parametersRead_)
        status += text(" 未连接BMC：参数没有重新读取。",
                       " Not connected to a BMC: the parameters were not read again.");
    if (!unanswered.isEmpty())
        status += text(" %1 个参数未应答：%2", " %1 rows did not answer: %2")
                      .arg(unanswered.size())
                      .arg(unanswered.join(QStringLiteral(", ")));
    status_->setText(status);
}

void installReportRunner(MainWindow& main, ParameterPages& parameters) {
    new ReportRunner(main, parameters);
}

}  // namespace bms
