// The register store that answers the modules' register reads and writes.

#include "register_echo.h"
#include "bmc_responder.h"
#include "frame_line.h"

#include <gtest/gtest.h>

namespace bms::sim {
namespace {

// Words are passed exactly as typed, so the tests see how the echo itself handles case and length.
CanRequest request(std::uint32_t id, const char* word1, const char* word2) {
    return {id, QString::fromLatin1(word1), QString::fromLatin1(word2)};
}

// Expected replies carry the identifier as eight hex digits, compared as text.
ReplyFrame reply(const char* id, const char* word1, const char* word2) {
    return {QString::fromLatin1(id), QString::fromLatin1(word1), QString::fromLatin1(word2)};
}

// A reply comes on the request identifier plus 0x10 (09A21060 to 09A21070). A register that was
// never written reads as zeros.
TEST(RegisterEchoTest, WritesAreAcknowledgedAndReadBackInTheirLength) {
    RegisterEcho echo;
    // Never written: zeros.
    EXPECT_EQ(echo.answer(request(0x09A21060, "11001000", "00000000")),
              reply("09A21070", "11001000", "00000000"));
    // A two-byte write is acknowledged with its words; only its two bytes are stored.
    EXPECT_EQ(echo.answer(request(0x09A21060, "91001000", "00ab1234")),
              reply("09A21070", "91001000", "00AB1234"));
    // Only 00AB of the four bytes sent reaches the register. The rest reads back as 0000, and the
    // hex comes back in upper case although the write was sent as 00ab1234.
    EXPECT_EQ(echo.answer(request(0x09A21060, "11001000", "00000000")),
              reply("09A21070", "11001000", "00AB0000"));
    // A read without a size gets the register as stored.
    EXPECT_EQ(echo.answer(request(0x09A21060, "01001000", "00000000")),
              reply("09A21070", "01001000", "00AB0000"));
}

// A value is found only with the exact module identifier, block and address it was written to.
// Changing any one of them reads zeros.
TEST(RegisterEchoTest, RegistersAreKeptPerModuleBlockAndAddress) {
    RegisterEcho echo;
    // The write uses B2000010 and stores 3FC00000. The read 32000010 matches it.
    echo.answer(request(0x09A21060, "B2000010", "3FC00000"));
    const struct {
        std::uint32_t id;
        const char* word1;
        const char* word2;
    } reads[] = {
        {0x09A21060, "32000010", "3FC00000"},
        {0x09A21060, "31000010", "00000000"},  // other block
        {0x09A21060, "32000011", "00000000"},  // other address
        {0x09A21040, "32000010", "00000000"},  // other module
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.word1);
        const std::optional<ReplyFrame> answer =
            echo.answer(request(read.id, read.word1, "00000000"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->word2, QLatin1StringView(read.word2));
    }
}

// A seven-digit word1, a six-digit word2 and a non-hex digit each make answer return no value, so
// nothing is sent back.
TEST(RegisterEchoTest, MalformedWordsGetNoAnswer) {
    RegisterEcho echo;
    EXPECT_FALSE(echo.answer(request(0x09A21060, "1100100", "00000000")));
    EXPECT_FALSE(echo.answer(request(0x09A21060, "91001000", "00AB00")));
    EXPECT_FALSE(echo.answer(request(0x09A21060, "9100100G", "00AB0000")));
}

TEST(RegisterEchoTest, TheBmcForwardsModuleRequestsToTheEcho) {
    const PackModel pack;
    const BmcResponder responder(pack, kDefaultBmcNumber);
    // Each identifier in kRequestIds, wrapped in a kind-6 tool line to the BMC, comes back as
    // exactly one frame on the identifier plus 0x10, with word1 unchanged.
    for (const std::uint32_t id : RegisterEcho::kRequestIds) {
        SCOPED_TRACE(id);
        const QStringList lines = responder.respond(
            test::toolLine(QStringLiteral("6"), hex8(id) + QStringLiteral(",00000010,00000000,")));
        ASSERT_EQ(lines.size(), 1);
        const std::optional<test::FrameFields> frame = test::parseFrameLine(lines[0]);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->id, hex8(id + 0x10));
        EXPECT_EQ(frame->word1, QStringLiteral("00000010"));
    }
}

}  // namespace
}  // namespace bms::sim
