#pragma once

// Counts said in English take the noun in the number that fits the count: "1 hour",
// "2 hours", "0 rows". Chinese nouns have no plural, so Chinese texts need none of this.

#include <QString>

namespace bms {

struct EnglishNoun {
    const char* singular;
    const char* plural;
};

// The count in decimal, a space and the noun: "1 BIC", "4 BICs".
QString englishCount(qint64 count, EnglishNoun noun);
// The noun alone in the number that fits `count`, for texts that place the count elsewhere.
QString englishNoun(qint64 count, EnglishNoun noun);

}  // namespace bms
