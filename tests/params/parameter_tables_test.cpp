// The tables of parameter rows against the BMC's identifier pairs, and every row through the
// engine: its Read sends its request, an answer without a request is shown, and its
// acknowledgement marks only its own label.

#include <QLabel>

#include <set>

#include "core/frame_router.h"
#include "params/parameter_coding.h"
#include "params/parameter_fixture.h"
#include "params/parameter_row.h"

namespace bms {
namespace {

using test::ParameterPageTest;
using test::requestLine;

// The BMC's identifier pairs of these pages: read, its answer, write, its answer, and the
// number of selectors (0 for a single-parameter block).
struct IdentifierPair {
    // A null read and read answer mark a block that is only written, and a null write and write
    // answer mark one that is only read. same() treats two nulls as equal, so such a block still
    // matches its pair.
    const char* read;
    const char* readAnswer;
    const char* write;
    const char* writeAnswer;
    // Selector values run from 0 to selectors-1. The row test reads them as two upper-case hex
    // digits.
    int selectors;
};

// pairOf takes the first pair whose four identifiers all match. The routing test expects each
// answer to be its request plus 0x10001.
const IdentifierPair kPairs[] = {
    {nullptr, nullptr, "09A00046", "09A10047", 0},  // SOC calibration
    {"09A00100", "09A10101", "09A00102", "09A10103", 0},
    {"09A00104", "09A10105", "09A00106", "09A10107", 0},
    {"09A0012C", "09A1012D", "09A0012E", "09A1012F", 0},
    {"09A00130", "09A10131", "09A00132", "09A10133", 8},
    {"09A00160", "09A10161", "09A00162", "09A10163", 7},
    {"09A00174", "09A10175", "09A00176", "09A10177", 0},
    {"09A00178", "09A10179", "09A0017A", "09A1017B", 0},
    {"09A00180", "09A10181", "09A00182", "09A10183", 8},
    {"09A00190", "09A10191", "09A00192", "09A10193", 12},
    // Measuring ranges and their calibration, current-sensor zero points.
    {"09A00118", "09A10119", "09A0011A", "09A1011B", 0},
    {"09A0011C", "09A1011D", "09A0011E", "09A1011F", 0},
    {"09A00120", "09A10121", "09A00122", "09A10123", 0},
    {"09A0FA18", "09A1FA19", "09A0FA1A", "09A1FA1B", 0},
    {"09A0FA1C", "09A1FA1D", "09A0FA1E", "09A1FA1F", 0},
    // The charging module; its one-parameter blocks carry selector 00.
    {"09A0FA10", "09A1FA11", "09A0FA12", "09A1FA13", 5},
    {"09A0FA14", "09A1FA15", "09A0FA16", "09A1FA17", 1},
    {"09A0FA20", "09A1FA21", nullptr, nullptr, 6},
    {"09A0FA26", "09A1FA27", nullptr, nullptr, 0},
    {"09A0FA34", "09A1FA35", "09A0FA36", "09A1FA37", 1},
    {"09A0FA38", "09A1FA39", nullptr, nullptr, 1},
};

// Two possibly null identifiers are equal when both are null or both hold the same text. So a row
// with a missing write never matches a pair that has one.
bool same(const char* a, const char* b) {
    return (!a && !b) || (a && b && qstrcmp(a, b) == 0);
}

// Linear search over kPairs that returns nullptr as soon as no pair matches all four identifiers.
// The first test reports that case as "identifiers of no pair".
const IdentifierPair* pairOf(const ParameterBlock& block) {
    for (const IdentifierPair& pair : kPairs)
        if (same(pair.read, block.readRequest) && same(pair.readAnswer, block.readAnswer) &&
            same(pair.write, block.writeRequest) && same(pair.writeAnswer, block.writeAnswer))
            return &pair;
    return nullptr;
}

// Pointers into the tables from allParameterTables(), so rows can be compared by identity, as
// AcknowledgementsMarkOnlyTheirRow does with other == row.
std::vector<const ParameterRow*> everyRow() {
    std::vector<const ParameterRow*> rows;
    for (const auto table : allParameterTables())
        for (const ParameterRow& row : table) rows.push_back(&row);
    return rows;
}

// For a pair with 8 selectors, rows "00" to "07" must each appear exactly once. A single block
// must have no selector and exactly one row.
TEST(ParameterTables, EveryRowUsesAnIdentifierPairOfTheBmcWithItsSelectors) {
    std::map<const IdentifierPair*, std::set<int>> selectorsSeen;
    for (const ParameterRow* row : everyRow()) {
        SCOPED_TRACE(row->valueLabel);
        const IdentifierPair* pair = pairOf(*row->block);
        ASSERT_NE(pair, nullptr) << "identifiers of no pair";
        // The block's selectors field is a flag here, and it must be set exactly when the pair
        // counts selectors.
        EXPECT_EQ(row->block->selectors, pair->selectors > 0);
        if (pair->selectors == 0) {
            EXPECT_EQ(row->selector, nullptr);
            // A single block records selector 0, so a second row on the same block fails the
            // insert.
            EXPECT_TRUE(selectorsSeen[pair].insert(0).second) << "two rows in a single block";
            continue;
        }
        ASSERT_NE(row->selector, nullptr);
        const QString selector = QString::fromLatin1(row->selector);
        ASSERT_EQ(selector.size(), 2);
        ASSERT_TRUE(isHexText(selector) && selector == selector.toUpper());
        // For example, "0B" gives 11, which must stay below 12 for the pair with 12 selectors.
        const int value = int(hexToInt(selector));
        EXPECT_LT(value, pair->selectors);
        EXPECT_TRUE(selectorsSeen[pair].insert(value).second) << "selector used twice";
    }
    // Every selector of every pair has its row.
    for (const IdentifierPair& pair : kPairs)
        EXPECT_EQ(int(selectorsSeen[&pair].size()), std::max(pair.selectors, 1)) << pair.write;
}

// For 09A00100 the answer must be 09A10101, that is 0x09A00100 + 0x10001. Each answer must also
// appear in routeTable() as an 8-byte route whose window is WindowId::None.
TEST(ParameterTables, EveryAnswerIsRoutedAndRequestsAreAnsweredOnTheirIdentifierPlusOne) {
    for (const IdentifierPair& pair : kPairs) {
        for (const auto& [request, answer] :
             {std::pair{pair.read, pair.readAnswer}, std::pair{pair.write, pair.writeAnswer}}) {
            // Skips the read of a write-only block and the write of a read-only one.
            if (!request) continue;
            EXPECT_EQ(hexToInt(answer), hexToInt(request) + 0x10001) << request;
            const auto routes = routeTable();
            // Clang 14 cannot capture a structured binding: name it.
            EXPECT_TRUE(std::any_of(routes.begin(), routes.end(),
                                    [id = answer](const Route& route) {
                                        // A route for the same identifier with another length or
                                        // window does not count.
                                        return route.length == 8 && qstrcmp(route.id, id) == 0 &&
                                               route.window == WindowId::None;
                                    }))
                << answer;
        }
    }
}

// Single rows are skipped. For integer codings, the row's range must lie within fieldMinimum to
// fieldMaximum of its coding, so any value the range admits fits its field.
TEST(ParameterTables, IntegerRangesFitTheirFields) {
    for (const ParameterRow* row : everyRow()) {
        SCOPED_TRACE(row->valueLabel);
        if (row->coding == ValueCoding::Single) continue;
        EXPECT_GE(row->range.low, fieldMinimum(row->coding));
        EXPECT_LE(row->range.high, fieldMaximum(row->coding));
    }
}

// Each press must send exactly one line and put "Wait" in the row's label. Word 1 is the selector
// padded with six F's, for example "05FFFFFF", or eight F's for a single block.
TEST_F(ParameterPageTest, EveryReadButtonSendsItsRowsRequestAndShowsWait) {
    for (const ParameterRow* row : everyRow()) {
        if (!row->readButton) continue;
        SCOPED_TRACE(row->readButton);
        press(row->readButton);
        const QByteArray word1 = row->selector ? QByteArray(row->selector) + "FFFFFF" : "FFFFFFFF";
        EXPECT_EQ(takeSent(),
                  QList<QByteArray>{requestLine(row->block->readRequest, word1, "FFFFFFFF")});
        EXPECT_EQ(text(row->valueLabel), QStringLiteral("Wait"));
    }
    // No press may have raised the error notice.
    EXPECT_FALSE(window.errors().isRaised());
}

// No request is outstanding: answers are shown all the same, each in its own row only.
TEST_F(ParameterPageTest, AcknowledgementsMarkOnlyTheirRow) {
    // Before each answer every label is reset to "*", so any label the acknowledgement changes
    // stands out.
    const std::vector<const ParameterRow*> rows = everyRow();
    for (const ParameterRow* row : rows) {
        if (!row->block->writeAnswer) continue;  // read only
        SCOPED_TRACE(row->valueLabel);
        for (const ParameterRow* other : rows) control<QLabel>(other->valueLabel)->setText("*");
        // The selector is followed by AA and the result is cut to eight characters. Selector "03"
        // gives "03AAFFFF", and no selector gives "AAFFFFFF".
        const QByteArray word1 =
            (row->selector ? QByteArray(row->selector) : QByteArray()) + "AAFFFFFF";
        receive(row->block->writeAnswer, word1.left(8).constData());
        for (const ParameterRow* other : rows)
            EXPECT_EQ(text(other->valueLabel),
                      other == row ? QStringLiteral("Done") : QStringLiteral("*"))
                << other->valueLabel;
    }
}

// Each answer arrives with its identifier lower-cased. The row's label must read "*" afterwards,
// so the lower-case identifier filled no row.
TEST_F(ParameterPageTest, LowerCaseIdentifiersMatchNothing) {
    for (const ParameterRow* row : everyRow()) {
        if (!row->block->readAnswer) continue;
        const QByteArray lower = QByteArray(row->block->readAnswer).toLower();
        const QByteArray word1 = row->selector ? QByteArray(row->selector) + "01FFFF" : "01FFFFFF";
        receive(lower.constData(), word1.constData(), "3F800000");
        EXPECT_EQ(text(row->valueLabel), QStringLiteral("*")) << lower.constData();
    }
}

}  // namespace
}  // namespace bms
