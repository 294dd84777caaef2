/*
 * Writes a ReportContent as a PDF and an HTML file with the same stem. reportPaths turns what the
 * user typed into that pair, unusedReportPaths moves to a time-stamped pair when either file
 * exists, and writeReport draws each BIC's cell chart once, then writes the PDF before the HTML.
 * Both writes go through QSaveFile, so a file is only replaced when its write commits; writeReport
 * returns an empty string, or the message for the first path that failed.
 */
#include "ui/report_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <map>

#include "trends/cell_chart_model.h"
#include "trends/cell_chart_plot.h"
#include "ui/report_content.h"
#include "ui/report_html.h"

namespace bms {
namespace {

// Drawn larger than it is shown (480 wide), so that it stays sharp in print.
constexpr QSize kChartPixels(720, 320);

// Latin text and symbols in DejaVu Sans (WenQuanYi Micro Hei draws "℃" blank in a PDF), Chinese
// in the CJK font the tool's packages install or recommend, the first found.
QFont reportFont() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(9);
    // No ligatures: readers copy and find "fi" as two letters, not as the ligature's one
    // character. Neither Latin nor Chinese text needs shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString failure(const ReportContent& report, const QString& path) {
    return (report.language == Language::Chinese ? QStringLiteral("无法写入 %1")
                                                 : QStringLiteral("Cannot write %1"))
        .arg(QDir::toNativeSeparators(path));
}

std::map<int, QImage> chartImages(const ReportContent& report) {
    std::map<int, QImage> images;
    for (const BicCells& cells : report.bics)
        images[cells.bic] = cellChartImage(cellChartOf(cells), kChartPixels, report.language);
    return images;
}

QString chartName(int bic) {
    return QStringLiteral("cell-chart-bic%1.png").arg(bic);
}

bool writePdf(const ReportContent& report, const std::map<int, QImage>& charts,
              const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        // The writer lives in this block so that it is destroyed, and done with the file, before
        // commit.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(report.bmcNumber);
        writer.setCreator(report.toolVersion);
        QTextDocument document;
        document.setDefaultFont(reportFont());
        // Charts are registered under the same names that reportHtml gets through chartName, so
        // the HTML's image references resolve to them.
        for (const auto& [bic, image] : charts)
            document.addResource(QTextDocument::ImageResource, QUrl(chartName(bic)), image);
        document.setHtml(reportHtml(report, chartName));
        document.print(&writer);
    }
    return file.commit();
}

QString dataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

bool writeHtml(const ReportContent& report, const std::map<int, QImage>& charts,
               const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray html =
        reportHtml(report, [&charts](int bic) { return dataUrl(charts.at(bic)); }).toUtf8();
    // A short write skips commit, so the save file is discarded and any existing file keeps its
    // content.
    return file.write(html) == html.size() && file.commit();
}

}  // namespace

std::optional<ReportPaths> reportPaths(const QString& typed) {
    QString stem = typed.trimmed();
    if (stem.isEmpty()) return std::nullopt;
    // Only one suffix is removed, in any case: " visit.PDF" gives visit.pdf and visit.html,
    // "a.html.pdf" gives a.html.pdf and a.html.html, and a bare ".pdf" stays as the stem, giving
    // ".pdf.pdf".
    for (const QLatin1StringView suffix :
         {QLatin1StringView(".pdf"), QLatin1StringView(".html"), QLatin1StringView(".htm")}) {
        if (stem.endsWith(suffix, Qt::CaseInsensitive) && stem.size() > suffix.size()) {
            stem.chop(suffix.size());
            break;
        }
    }
    return ReportPaths{stem + QStringLiteral(".pdf"), stem + QStringLiteral(".html")};
}

ReportPaths unusedReportPaths(const ReportPaths& typed, const QDateTime& time) {
    const auto unused = [](const ReportPaths& paths) {
        return !QFileInfo::exists(paths.pdf) && !QFileInfo::exists(paths.html);
    };
    if (unused(typed)) return typed;
    // Each stem is cut from its own path, since typed.pdf and typed.html end in the suffixes that
    // reportPaths added.
    const QString pdfStem = typed.pdf.chopped(QLatin1StringView(".pdf").size());
    const QString htmlStem = typed.html.chopped(QLatin1StringView(".html").size());
    const QString stamp = time.toUTC().toString(QStringLiteral("-yyyyMMdd-HHmmss'Z'"));
    for (int number = 1;; ++number) {
        // The first try appends only the UTC stamp, later tries add "-2", "-3" and so on; the loop
        // has no bound and ends on the first pair where neither file exists.
        const QString tail = stamp + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
        const ReportPaths named{pdfStem + tail + QStringLiteral(".pdf"),
                                htmlStem + tail + QStringLiteral(".html")};
        if (unused(named)) return named;
    }
}

QString writeReport(const ReportContent& report, const ReportPaths& paths) {
    const std::map<int, QImage> charts = chartImages(report);
    // A failed HTML write leaves the PDF already written.
    if (!writePdf(report, charts, paths.pdf)) return failure(report, paths.pdf);
    if (!writeHtml(report, charts, paths.html)) return failure(report, paths.html);
    return {};
}

}  // namespace bms
