// Line assembly of received bytes and the malformed lines of fault injection.

#include "frame_line.h"
#include "line_buffer.h"
#include "malformed_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

struct BufferCase {
    const char* name;
    std::vector<const char*> chunks;
    QList<QByteArray> lines;
};

// Lines end at LF alone. A CR directly before the LF is dropped, while a CR elsewhere stays. Empty
// lines still count. Bytes after the last LF wait for the next chunk, so the trailing "T,1" yields
// nothing.
TEST(LineBuffer, CompletesLinesAtLineFeedsAcrossChunks) {
    const BufferCase cases[] = {
        {"one line in pieces", {"T,1,", "D,1,\r", "\n"}, {"T,1,D,1,"}},
        {"two lines and a rest", {"T,1,1,\r\nT,1,S2,\r\nT,1"}, {"T,1,1,", "T,1,S2,"}},
        {"serial style, no carriage return", {"a\nb\n"}, {"a", "b"}},
        {"empty lines", {"\r\n\n"}, {"", ""}},
        {"carriage return inside a line stays", {"a\rb\r\n"}, {"a\rb"}},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineBuffer buffer;
        QList<QByteArray> lines;
        // A fresh buffer per case keeps one case's leftover bytes out of the next.
        for (const char* chunk : c.chunks) lines += buffer.append(chunk);
        EXPECT_EQ(lines, c.lines);
    }
}

// 5000 bytes with no line feed yield no line. The next complete line still comes back whole, so
// the overlong bytes were dropped, not prefixed to it.
TEST(LineBuffer, DropsAnEndlessLineButRecovers) {
    LineBuffer buffer;
    EXPECT_TRUE(buffer.append(QByteArray(5000, 'x')).isEmpty());
    EXPECT_EQ(buffer.append("T,1,5,\r\n"), QList<QByteArray>{"T,1,5,"});
}

const QByteArray kFrame = "T,075BCD15,7,09A10101,04FFFFFF,FFFFFFFF,\r\n";
const QByteArray kControl = "T,075BCD15,D,1,\r\n";

// ShortDataWords cuts each data word to four hex digits, and ForeignBmc gives 075BCD16 in place of
// the default number on frame and control lines alike. Every unreadable result still ends in
// exactly one CR LF, so the receiver sees one bad line, never two lines merged.
TEST(MalformedLine, EachKindDamagesTheContentButKeepsTheLineEnd) {
    const struct {
        Malformation kind;
        QByteArray line;
        QByteArray expected;
    } cases[] = {
        {Malformation::ShortDataWords, kFrame, "T,075BCD15,7,09A10101,04FF,FFFF,\r\n"},
        {Malformation::ForeignBmc, kFrame, "T,075BCD16,7,09A10101,04FFFFFF,FFFFFFFF,\r\n"},
        {Malformation::ForeignBmc, kControl, "T,075BCD16,D,1,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(malformedLine(c.line, c.kind, kDefaultBmcNumber), c.expected);
    }
    // Garbage, and short data words on a line without data words, are no gateway line.
    const std::pair<QByteArray, Malformation> unreadable[] = {
        {kFrame, Malformation::Garbage},
        {kControl, Malformation::Garbage},
        {kControl, Malformation::ShortDataWords},
    };
    for (const auto& [line, kind] : unreadable) {
        const QByteArray damaged = malformedLine(line, kind, kDefaultBmcNumber);
        EXPECT_FALSE(damaged.startsWith("T,")) << damaged.toStdString();
        EXPECT_TRUE(damaged.endsWith("\r\n"));
        EXPECT_EQ(damaged.count('\n'), 1);
    }
}

}  // namespace
}  // namespace bms::sim
