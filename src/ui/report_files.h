#pragma once

// Where a report goes and how it is written: the same content as a PDF, printed by Qt's own
// text document with the CJK font the tool installs embedded, and as an HTML file beside it
// whose chart pictures travel inside it as data URLs.

#include <QDateTime>
#include <QString>

#include <optional>

namespace bms {

struct ReportContent;

struct ReportPaths {
    QString pdf;
    QString html;
};

// A path ending in ".pdf", ".html" or ".htm" (in any case) names both files by what comes
// before that suffix; to any other path, whatever suffix it has, ".pdf" and ".html" are
// added ("visit.2024" gives "visit.2024.pdf" and "visit.2024.html"). None for a blank path.
std::optional<ReportPaths> reportPaths(const QString& typed);

// Where a report goes without replacing one that is there: `typed` while neither of its files
// exists, else both named with `time` in UTC after the stem ("visit-20241206-070809Z.pdf"),
// and a number after that should those exist too ("visit-20241206-070809Z-2.pdf").
ReportPaths unusedReportPaths(const ReportPaths& typed, const QDateTime& time);

// Writes both files, each replaced only once it is complete. Empty on success, else what
// failed, in the report's language.
QString writeReport(const ReportContent& report, const ReportPaths& paths);

}  // namespace bms
