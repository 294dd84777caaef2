#pragma once

// A report as one HTML document in the report's language. Every text that comes from the
// wire, a control or the journal is escaped, so a value never becomes markup.

#include <QString>

#include <functional>

namespace bms {

struct ReportContent;

// `chartSource(bic)` names the picture of that BIC's cell chart: a resource of the document
// that prints the PDF, or a data URL in the HTML file.
QString reportHtml(const ReportContent& report, const std::function<QString(int bic)>& chartSource);

}  // namespace bms
