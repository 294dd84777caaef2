// The command line: each option read into StartOptions, and anything the tool cannot use
// refused with a reason.

#include <gtest/gtest.h>

#include "core/start_options.h"

namespace bms {
namespace {

// With only the program name, no option is set and there is no error.
TEST(StartOptionsTest, ReadsEachOption) {
    const StartOptions none = parseStartOptions({QStringLiteral("bms-tool")});
    EXPECT_TRUE(none.error.isEmpty()) << qPrintable(none.error);
    EXPECT_TRUE(none.scriptPath.isEmpty());
    EXPECT_TRUE(none.settingsDir.isEmpty());
    EXPECT_FALSE(none.quitAfterMs);
    EXPECT_FALSE(none.demo || none.helpRequested || none.versionRequested);

    // Both "--option value" and "--option=value" are read, and a value that contains a space is
    // kept whole.
    const StartOptions all = parseStartOptions(
        {QStringLiteral("bms-tool"), QStringLiteral("--script"), QStringLiteral("pack 12.txt"),
         QStringLiteral("--settings-dir=/tmp/bms"), QStringLiteral("--quit-after"),
         QStringLiteral("1500"), QStringLiteral("--demo")});
    EXPECT_TRUE(all.error.isEmpty()) << qPrintable(all.error);
    EXPECT_EQ(all.scriptPath.toStdString(), "pack 12.txt");
    EXPECT_EQ(all.settingsDir.toStdString(), "/tmp/bms");
    EXPECT_EQ(all.quitAfterMs, 1500);
    EXPECT_TRUE(all.demo);

    EXPECT_TRUE(
        parseStartOptions({QStringLiteral("bms-tool"), QStringLiteral("--help")}).helpRequested);
    EXPECT_TRUE(parseStartOptions({QStringLiteral("bms-tool"), QStringLiteral("--version")})
                    .versionRequested);
    // Zero is an accepted delay.
    EXPECT_EQ(parseStartOptions({QStringLiteral("bms-tool"), QStringLiteral("--quit-after=0")})
                  .quitAfterMs,
              0);
}

TEST(StartOptionsTest, RefusesWhatItCannotUse) {
    // The arguments follow the program name, and the error text must mention the offending value
    // or option.
    struct Case {
        QStringList arguments;
        const char* reasonMentions;
    };
    // Refused are a delay that is not a whole number, is negative or is too large, an option with
    // no value or an empty value after "=", an unknown option and any bare argument.
    const Case cases[] = {
        {{"--quit-after", "soon"}, "soon"}, {{"--quit-after", "-5"}, "-5"},
        {{"--quit-after", "1.5"}, "1.5"},   {{"--quit-after", "99999999999"}, "99999999999"},
        {{"--quit-after"}, "quit-after"},   {{"--script"}, "script"},
        {{"--script="}, "script"},          {{"--settings-dir="}, "settings-dir"},
        {{"--colour"}, "colour"},           {{"extra.txt"}, "extra.txt"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.join(u' ').toStdString());
        // The program name goes first, as it does in a real argument list.
        const StartOptions options =
            parseStartOptions(QStringList{QStringLiteral("bms-tool")} + test.arguments);
        EXPECT_TRUE(options.error.contains(QString::fromUtf8(test.reasonMentions)))
            << qPrintable(options.error);
    }
}

}  // namespace
}  // namespace bms
