#pragma once

// What a report of the visit holds, gathered as data from what the tool shows at one moment:
// the header facts, the pack, every BIC's latest cells, every parameter row and the change
// journal of this run. Rendering it (report_html.h) and writing it (report_files.h) read only
// this.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "controls/display_language.h"
#include "core/change_journal.h"
#include "core/live_telemetry.h"

class QLabel;

namespace bms {

class MainWindow;

// One line of the pack or of the parameters, as the page shows it. A label that shows no value
// ("*", "Wait", "No answer", "Error" or "Done") is named in words, without a unit.
struct ReportValue {
    QString page;  // the parameter page ("GB/T直流充电 › 基础设置"); empty for the pack
    QString caption;
    QString value;
    QString unit;
    QString age;  // how long the value was not refreshed, while it is too old to be current
};

struct ReportContent {
    Language language = Language::Chinese;
    QDateTime time;  // when it was gathered
    QString bmcNumber;
    QString bmcFirmware;
    QString bicFirmware;
    QString toolVersion;
    std::vector<ReportValue> pack;
    // The names of the lamps lit by the last fault frame; none before one arrived.
    std::optional<QStringList> faults;
    std::optional<QStringList> warnings;
    QString lampsAge;                 // as ReportValue::age, of the lamps
    std::vector<BicCells> bics;       // by BIC number
    std::map<int, QString> cellsAge;  // as ReportValue::age, by BIC number
    std::vector<ReportValue> parameters;
    // False when no link was open: the parameters show what was last read before.
    bool parametersRead = true;
    QStringList unanswered;  // captions of the rows that did not answer the read
    std::vector<JournalEntry> journal;
};

// The report as the main window shows everything now, in `language`; the parameters are the
// rows of `parameterLabels`, the value labels that a read of every parameter fills, in order.
ReportContent gatherReport(MainWindow& main, Language language,
                           const QList<QPointer<QLabel>>& parameterLabels);

// The page a control sits on, as the path of the tab names that lead to it below the main
// window's own tabs ("BIC › 所有BIC").
QString pageTrail(const QWidget* control);

}  // namespace bms
