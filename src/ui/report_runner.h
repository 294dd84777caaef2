#pragma once

// The "报告" (Report) button of page "Other": a press reads every parameter, one row at a time,
// then writes the report of the visit to the path in `reportPathEdit` as PDF and HTML. The path,
// the language and the time are taken when it starts; a second press while it reads cancels, and
// nothing is written then. `reportProgress` shows how far the read has got and
// `reportStatusLabel` what happened: the files written, the rows that did not answer, a cancel,
// or why writing failed.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <vector>

#include "controls/display_language.h"
#include "core/read_all.h"
#include "ui/report_files.h"

class QLabel;
class QLineEdit;
class QProgressBar;

namespace bms {

class MainWindow;
class ParameterPages;

class ReportRunner : public QObject {
    Q_OBJECT
public:
    ReportRunner(MainWindow& main, ParameterPages& parameters);

    bool isRunning() const { return paths_.has_value(); }

private:
    void press();
    void start();
    void cancel();
    // Reads every parameter and the BMC's firmware version on the main window's read-all, which
    // ends in readFinished; without a link, writes at once.
    void startRead(std::vector<ReadAllStep> steps);
    void readFinished(bool cancelled, QStringList unanswered);
    void write(const QStringList& unanswered);
    QString text(const char* chinese, const char* english) const;

    MainWindow& main_;
    ParameterPages& parameters_;
    QLineEdit* path_;
    QProgressBar* progress_;
    QLabel* status_;
    // Taken when a report starts; the paths are set while it runs.
    std::optional<ReportPaths> paths_;
    Language language_ = Language::Chinese;
    QDateTime started_;
    QList<QPointer<QLabel>> parameterLabels_;  // the value labels the read fills
    bool parametersRead_ = false;              // the read ran: a link was open
};

void installReportRunner(MainWindow& main, ParameterPages& parameters);

}  // namespace bms
