/*
 * Only a count of 1 or -1 takes the singular, and every other count, zero included, takes the
 * plural.
 */
#include "controls/plural.h"

namespace bms {

QString englishNoun(qint64 count, EnglishNoun noun) {
    return QString::fromUtf8(count == 1 || count == -1 ? noun.singular : noun.plural);
}

QString englishCount(qint64 count, EnglishNoun noun) {
    return QString::number(count) + u' ' + englishNoun(count, noun);
}

}  // namespace bms
