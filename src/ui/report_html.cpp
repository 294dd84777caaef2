/*
 * Turns a ReportContent into one HTML document in the report's language. reportHtml drives a
 * single HtmlWriter through five sections in a fixed order: header, pack, cells, parameters, then
 * journal. Each section function appends headings, paragraphs and tables to the writer's growing
 * string. The writer chooses every fixed text between its Chinese and English literal and escapes
 * all content it is given, while raw() alone passes markup through. Chart pictures are not made
 * here: chartSource supplies each BIC's image source.
 */
#include "ui/report_html.h"

#include <cstdlib>

#include "controls/run_time_texts.h"
#include "core/codecs.h"
#include "core/request_tracker.h"
#include "ui/report_content.h"

namespace bms {
namespace {

// One format for the header's UTC and local times and the journal's times; the zone is not in the
// string, so the caption or the appended offset says which zone it is.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Builds the document in the report's language, one section after the other.
class HtmlWriter {
public:
    // Holds a reference to the report, so the writer must not outlive the ReportContent it was
    // built from.
    explicit HtmlWriter(const ReportContent& report) : report_(report) {}

    Language language() const { return report_.language; }
    // The Chinese literal is used only for Language::Chinese and the English one for any other
    // language; both are decoded as UTF-8.
    QString text(const char* chinese, const char* english) const {
        return QString::fromUtf8(language() == Language::Chinese ? chinese : english);
    }

    // The level fills both tags through the repeated %1: heading(2, "Pack") gives "<h2>Pack</h2>".
    void heading(int level, const QString& title) {
        html_ += QStringLiteral("<h%1>%2</h%1>\n").arg(level).arg(escaped(title));
    }
    void paragraph(const QString& content) {
        html_ += QStringLiteral("<p>%1</p>\n").arg(escaped(content));
    }
    // A table of plain-text cells; the first row is the header unless `header` is false. A
    // wide table takes the page's width, so that its columns wrap less.
    enum class Width { Fit, Page };
    // Rows are written as given, with no padding, so a short row gives a short table row; with
    // `header` false every row uses td cells.
    void table(const std::vector<QStringList>& rows, bool header = true, Width width = Width::Fit) {
        html_ += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"%1>\n")
                     .arg(width == Width::Page ? QStringLiteral(" width=\"100%\"") : QString());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Only the first row becomes th cells, and only when `header` is true.
            const QString cell = header && i == 0 ? QStringLiteral("th") : QStringLiteral("td");
            html_ += QStringLiteral("<tr>");
            for (const QString& value : rows[i])
                html_ += QStringLiteral("<%1>%2</%1>").arg(cell, escaped(value));
            html_ += QStringLiteral("</tr>\n");
        }
        html_ += QStringLiteral("</table>\n");
    }
    // The source is escaped so that a quote or & in a resource name or data URL cannot end the
    // attribute early.
    void image(const QString& source, int width) {
        html_ += QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>\n")
                     .arg(escaped(source), QString::number(width));
    }
    // The only path that appends markup unescaped: the document head, the journal's font-size div
    // and the closing tags.
    void raw(const QString& markup) { html_ += markup; }
    const QString& html() const { return html_; }

private:
    const ReportContent& report_;
    QString html_;
};

// Appends the local zone's offset from UTC. An offset of -12600 s gives -210 minutes, so "-",
// 210/60 = "03" and 210%60 = "30", written as "(UTC-03:30)". std::abs keeps both fields positive,
// so the sign is written only once.
QString localTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const int minutes = local.offsetFromUtc() / 60;
    return local.toString(QLatin1StringView(kTimeFormat)) +
           QStringLiteral(" (UTC%1%2:%3)")
               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

void writeHeader(HtmlWriter& out, const ReportContent& report) {
    out.heading(1, out.text("调试报告", "Commissioning report"));
    // A two-column table of caption and value with no header row; the time appears once in UTC and
    // once in local time with its offset.
    out.table({{out.text("BMC编号", "BMC number"), report.bmcNumber},
               {out.text("BMC固件版本", "BMC firmware version"), report.bmcFirmware},
               {out.text("BIC固件版本", "BIC firmware version"), report.bicFirmware},
               {out.text("软件版本", "Tool version"), report.toolVersion},
               {out.text("时间 (UTC)", "Time (UTC)"),
                report.time.toUTC().toString(QLatin1StringView(kTimeFormat))},
               {out.text("本地时间", "Local time"), localTime(report.time)}},
              false);
}

// A value too old to be current carries its age.
QString withAge(const HtmlWriter& out, const QString& value, const QString& age) {
    // An empty age leaves the value bare. Otherwise the age is appended in full-width parentheses
    // in Chinese, "value（age）", and in plain ones in English, "value (age)".
    if (age.isEmpty()) return value;
    return value + out.text("（", " (") + age + out.text("）", ")");
}

QString lampLine(const HtmlWriter& out, const std::optional<QStringList>& names,
                 const QString& age) {
    // Three cases: nothing received gives "not received" with no age, an empty list gives "none"
    // with the age, and otherwise the names are joined with ", " and the age is added.
    if (!names) return out.text("未收到", "not received");
    if (names->isEmpty()) return withAge(out, out.text("无", "none"), age);
    return withAge(out, names->join(QStringLiteral(", ")), age);
}

void writePack(HtmlWriter& out, const ReportContent& report) {
    out.heading(2, out.text("电池组", "Pack"));
    std::vector<QStringList> rows;
    for (const ReportValue& line : report.pack)
        rows.push_back({line.caption, withAge(out, line.value + line.unit, line.age)});
    rows.push_back({out.text("故障", "Faults"), lampLine(out, report.faults, report.lampsAge)});
    rows.push_back({out.text("预警", "Warnings"), lampLine(out, report.warnings, report.lampsAge)});
    out.table(rows, false);
}

// The cell table as the cell page shows it: the first rows also carry the sensors.
std::vector<QStringList> cellRows(const HtmlWriter& out, const BicCells& cells) {
    std::vector<QStringList> rows{{out.text("单体", "Cell"), out.text("电压", "Voltage"),
                                   out.text("均衡", "Balancing"), out.text("传感器", "Sensor"),
                                   out.text("温度 (℃)", "Temperature (℃)")}};
    // Each row carries at most one cell and one sensor. With 16 cells and 8 sensors, rows 9 to 16
    // have empty sensor columns, and with more sensors than cells the cell columns are the ones
    // left blank.
    const int lines = std::max(cells.cellCount, cells.sensorCount);
    for (int k = 1; k <= lines; ++k) {
        QStringList row;
        // k counts from 1 while the arrays count from 0, hence k - 1. A masked cell shows "*"
        // instead of its voltage, and millivolts are divided by 1000 before formatting (3312
        // becomes 3.312, then V is appended).
        if (cells.present(k)) {
            const bool masked = cells.masked(k);
            row << QString::number(k)
                << (masked ? QStringLiteral("*")
                           : formatDecimal3(cells.millivolts[std::size_t(k - 1)] / 1000.0) + u'V')
                << (cells.balancingOn(k) ? QStringLiteral("ON") : QStringLiteral("OFF"));
        } else {
            row << QString() << QString() << QString();
        }
        if (cells.sensorPresent(k)) {
            // A temperature is shown only when the whole set of temperatures is complete and this
            // sensor is not masked; otherwise it shows "*".
            const bool shown = cells.temperaturesComplete && !cells.sensorMasked(k);
            row << QString::number(k)
                << (shown ? QString::number(cells.celsius[std::size_t(k - 1)])
                          : QStringLiteral("*"));
        } else {
            row << QString() << QString();
        }
        rows.push_back(row);
    }
    return rows;
}

void writeCells(HtmlWriter& out, const ReportContent& report,
                const std::function<QString(int)>& chartSource) {
    out.heading(2, out.text("单体数据", "Cells"));
    // Without any BIC the note is the whole section, because the loop below adds nothing.
    if (report.bics.empty())
        out.paragraph(out.text("本次连接没有读取单体数据（运行监视页面的“读取单体信息”）。",
                               "No cells were read since connecting (\"Read Cell Info\" on the "
                               "running page)."));
    for (const BicCells& cells : report.bics) {
        out.heading(3, QStringLiteral("BIC %1").arg(cells.bic));
        // cellsAge holds an entry only for BICs whose values were read earlier, so the note
        // appears just for those.
        if (const auto age = report.cellsAge.find(cells.bic); age != report.cellsAge.end())
            out.paragraph(out.text("以下是之前读取的值：", "These values were read earlier: ") +
                          age->second);
        // The chart is drawn 480 wide, above the table of that BIC.
        out.image(chartSource(cells.bic), 480);
        out.table(cellRows(out, cells));
    }
}

void writeParameters(HtmlWriter& out, const ReportContent& report) {
    out.heading(2, out.text("参数", "Parameters"));
    // The table is still written from report.parameters; the note tells the reader those are older
    // values.
    if (!report.parametersRead)
        out.paragraph(out.text("未连接BMC，参数没有重新读取：以下是之前最后读到的值。",
                               "Not connected to a BMC: the parameters were not read again; "
                               "these are the values read last before."));
    std::vector<QStringList> rows{{out.text("页面", "Page"), out.text("参数", "Parameter"),
                                   out.text("值", "Value"), out.text("单位", "Unit")}};
    for (const ReportValue& line : report.parameters)
        rows.push_back({line.page, line.caption, line.value, line.unit});
    out.table(rows, true, HtmlWriter::Width::Page);
    // The list of rows that did not answer is added only when there is at least one.
    if (report.unanswered.isEmpty()) return;
    out.paragraph(out.text("未应答的参数：", "Rows that did not answer: ") +
                  report.unanswered.join(QStringLiteral(", ")));
}

// Starts from "waiting" and is overwritten for Done, Refused and NoAnswer, so any other outcome
// reads "waiting". A read-back adds either the no-answer text or the value read with
// matches/differs, and nothing is added when there was no read-back.
QString outcomeText(const HtmlWriter& out, const JournalEntry& entry) {
    QString outcome = out.text("等待应答", "waiting");
    if (entry.outcome == RequestOutcome::Done) outcome = out.text("完成", "done");
    if (entry.outcome == RequestOutcome::Refused) outcome = out.text("已拒绝", "refused");
    if (entry.outcome == RequestOutcome::NoAnswer)
        outcome = translated(RequestTracker::noAnswerText(), out.language());
    if (entry.readBack && !entry.readBackAnswered)
        outcome += out.text("，读回：", "; read back: ") +
                   translated(RequestTracker::noAnswerText(), out.language());
    else if (entry.readBack)
        outcome += out.text("，读回 ", "; read back ") + *entry.readBack +
                   (entry.readBackMatches ? out.text("（一致）", " (matches)")
                                          : out.text("（不一致）", " (differs)"));
    return outcome;
}

void writeJournal(HtmlWriter& out, const ReportContent& report) {
    out.heading(2, out.text("修改记录", "Change journal"));
    // An empty journal gives only this sentence and no table.
    if (report.journal.empty()) {
        out.paragraph(out.text("本次运行没有写入。", "Nothing was written in this run."));
        return;
    }
    std::vector<QStringList> rows{{out.text("时间 (UTC)", "Time (UTC)"), out.text("窗口", "Window"),
                                   out.text("行", "Row"), out.text("原值", "Before"),
                                   out.text("写入值", "Sent"), out.text("报文", "Frame"),
                                   out.text("结果", "Outcome")}};
    for (const JournalEntry& entry : report.journal) {
        // The journal's kUnknownValue marker is shown as the localized word "unknown", not as the
        // marker itself.
        const QString before = entry.valueBefore == ChangeJournal::kUnknownValue
                                   ? out.text("未知", "unknown")
                                   : entry.valueBefore;
        rows.push_back({entry.time.toUTC().toString(QLatin1StringView(kTimeFormat)), entry.window,
                        entry.row, before, entry.valueSent, entry.frame, outcomeText(out, entry)});
    }
    // Seven columns fit the page in a smaller type.
    out.raw(QStringLiteral("<div style=\"font-size:7pt\">\n"));
    // The table sits inside the 7pt div that is opened and closed by the raw() calls around it.
    out.table(rows, true, HtmlWriter::Width::Page);
    out.raw(QStringLiteral("</div>\n"));
}

}  // namespace

QString reportHtml(const ReportContent& report, const std::function<QString(int)>& chartSource) {
    HtmlWriter out(report);
    // The utf-8 charset lets the Chinese texts decode. The title, which joins the report name with
    // the BMC number, is escaped like every other content.
    out.raw(
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "</head>\n<body>\n")
            .arg(escaped(out.text("调试报告", "Commissioning report") + u' ' + report.bmcNumber)));
    writeHeader(out, report);
    writePack(out, report);
    writeCells(out, report, chartSource);
    writeParameters(out, report);
    writeJournal(out, report);
    out.raw(QStringLiteral("</body></html>\n"));
    return out.html();
}

}  // namespace bms
