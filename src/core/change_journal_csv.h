#pragma once

// Journal entries as CSV text: a header line of column names, then one line per entry, UTF-8,
// fields quoted where they hold a comma, a quote or a line break; and the file it is exported to.

#include <QString>

#include <vector>

namespace bms {

struct JournalEntry;

QString journalCsv(const std::vector<const JournalEntry*>& entries);

// Writes the entries' CSV to `path`, after a UTF-8 byte-order mark so that a spreadsheet on
// Windows reads the Chinese captions as UTF-8. Empty when every byte reached the file and it
// closed cleanly, else the system's reason.
QString exportJournalCsv(const QString& path, const std::vector<const JournalEntry*>& entries);

}  // namespace bms
