/*
 * Turns journal entries into CSV text and writes it to a file. csvField quotes one field when
 * needed, csvLine joins fields into one CRLF-ended line, journalCsv writes the header and one line
 * per entry, and exportJournalCsv writes the result to a file, reporting the system's reason on
 * failure.
 */
#include "core/change_journal_csv.h"

#include <QFile>

#include "core/change_journal.h"

namespace bms {
namespace {

// A field holding a comma, a quote or a line break is wrapped in quotes with inner quotes doubled:
// `say "hi", x` becomes `"say ""hi"", x"`.
QString csvField(const QString& text) {
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) return text;
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(csvField(field));
    // Each line, the header included, ends in CRLF.
    return quoted.join(u',') + QStringLiteral("\r\n");
}

// A read-back without answer shows "no answer" and neither matches nor differs.
QString readBackText(const JournalEntry& entry) {
    if (!entry.readBack) return {};
    return entry.readBackAnswered ? *entry.readBack : QStringLiteral("no answer");
}

// Empty when there was no read-back or it got no answer.
QString readBackMatchesText(const JournalEntry& entry) {
    if (!entry.readBack || !entry.readBackAnswered) return {};
    return QString::fromLatin1(entry.readBackMatches ? "yes" : "no");
}

}  // namespace

QString journalCsv(const std::vector<const JournalEntry*>& entries) {
    QString csv = csvLine({"time", "bmc", "window", "row", "control", "valueBefore", "valueSent",
                           "frame", "outcome", "outcomeValue", "readBack", "readBackMatches"});
    for (const JournalEntry* entry : entries) {
        // The columns follow the header's order; the outcome column stays empty while an entry
        // waits.
        csv += csvLine({entry->time.toUTC().toString(Qt::ISODateWithMs), entry->bmc, entry->window,
                        entry->row, entry->control, entry->valueBefore, entry->valueSent,
                        entry->frame, entry->outcome ? outcomeName(*entry->outcome) : QString(),
                        entry->outcomeValue, readBackText(*entry), readBackMatchesText(*entry)});
    }
    return csv;
}

QString exportJournalCsv(const QString& path, const std::vector<const JournalEntry*>& entries) {
    QFile file(path);
    // Truncate replaces any existing file whole; a failed open writes nothing and returns the
    // reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString();
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + journalCsv(entries).toUtf8();
    // A write lands in a buffer first: a full disk shows only in the flush or the close.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && file.error() == QFileDevice::NoError) return {};
    return file.errorString();
}

}  // namespace bms
