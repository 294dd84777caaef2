#pragma once

// Journal entries as CSV text: a header line of column names, then one line per entry, UTF-8,
// fields quoted where they hold a comma, a quote or a line break.

#include <QString>

#include <vector>

namespace bms {

struct JournalEntry;

QString journalCsv(const std::vector<const JournalEntry*>& entries);

}  // namespace bms
