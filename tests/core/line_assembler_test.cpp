// Cutting received bytes into lines on either link, block by block as the device delivers them.

#include <QByteArrayList>

#include <gtest/gtest.h>

#include "core/line_assembler.h"

namespace bms {
namespace {

using Framing = LineAssembler::Framing;

// Holds what `assemble` saw: every line the sink received, in order, and whether all the `append`
// calls returned true.
struct Result {
    QByteArrayList lines;
    bool kept = true;
};

// Appends the blocks in turn.
Result assemble(Framing framing, const QByteArrayList& blocks) {
    LineAssembler assembler(framing);
    Result result;
    // The sink copies each line out of its view and always returns true, so the assembler is never
    // asked to stop.
    const auto sink = [&](QByteArrayView line) {
        result.lines.append(line.toByteArray());
        return true;
    };
    // Every block goes to the same assembler, so a line split across blocks is joined. `kept` is
    // computed as `append(...) && kept`: each block is still appended, but one false return keeps
    // the result false.
    for (const QByteArray& block : blocks)
        result.kept = assembler.append(block, sink) && result.kept;
    return result;
}

TEST(LineAssemblerTest, CutsLinesAsEachLinkEndsThem) {
    struct Case {
        const char* what;
        Framing framing;
        QByteArrayList blocks;
        QByteArrayList lines;
    };
    // On CR LF framing the line handed on keeps its CR, and a trailing "T,1" with no end is held
    // back rather than dispatched. On LF framing every CR is removed and CR LF is added, so "T,1,"
    // + "D,1,\r" + "\nX\n" gives "T,1,D,1,\r\n" and "X\r\n".
    const Case cases[] = {
        {"tcp: CR LF ends a line, the CR stays",
         Framing::CarriageReturnLineFeed,
         {"T,1,1,\r\nT,1,S2,\r\nT,1"},
         {"T,1,1,\r", "T,1,S2,\r"}},
        {"tcp: CR and LF in different blocks",
         Framing::CarriageReturnLineFeed,
         {"T,1,5,\r", "\nT,2,5,\r\n"},
         {"T,1,5,\r", "T,2,5,\r"}},
        {"tcp: a lone CR or LF stays inside",
         Framing::CarriageReturnLineFeed,
         {"A\rB\nC\r\n"},
         {"A\rB\nC\r"}},
        {"serial: LF ends a line, CRs dropped, CR LF added",
         Framing::LineFeed,
         {"T,1,", "D,1,\r", "\nX\n"},
         {"T,1,D,1,\r\n", "X\r\n"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Result result = assemble(test.framing, test.blocks);
        EXPECT_EQ(result.lines, test.lines);
        EXPECT_TRUE(result.kept);
    }
}

TEST(LineAssemblerTest, BytesWithoutALineEndAreDroppedPastTheLimit) {
    for (const Framing framing : {Framing::CarriageReturnLineFeed, Framing::LineFeed}) {
        LineAssembler assembler(framing);
        const auto none = [](QByteArrayView) { return true; };
        // Exactly kMaxPendingBytes without a line end is still accepted. Two more bytes go past
        // the limit, so `append` returns false and at most those two bytes stay pending.
        EXPECT_TRUE(assembler.append(QByteArray(LineAssembler::kMaxPendingBytes, 'A'), none));
        EXPECT_FALSE(assembler.append("AA", none));
        EXPECT_LE(assembler.pendingBytes(), 2);
        // The next whole line arrives whole.
        QByteArrayList lines;
        // After `clear`, `startsWith` covers both framings: CR LF framing hands on "T,1,5,\r", and
        // LF framing hands on "T,1,5,\r\n".
        assembler.clear();
        assembler.append("T,1,5,\r\n", [&](QByteArrayView line) {
            lines.append(line.toByteArray());
            return true;
        });
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith("T,1,5,\r"));
    }
}

// The line closed the link: nothing after it is handed on or kept for the next connection.
TEST(LineAssemblerTest, AStoppingSinkDropsWhatFollows) {
    for (const Framing framing : {Framing::CarriageReturnLineFeed, Framing::LineFeed}) {
        LineAssembler assembler(framing);
        int lines = 0;
        // The sink returns false on the very first line, since ++lines < 1 is 1 < 1. After "A" the
        // rest, "B" and the partial "C", must be gone, so `pendingBytes` is 0.
        assembler.append("A\r\nB\r\nC", [&](QByteArrayView) { return ++lines < 1; });
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(assembler.pendingBytes(), 0);
    }
}

}  // namespace
}  // namespace bms
