// The user settings line: reading old and short files, writing the nine fields and the tenth
// when automatic reconnection is on.

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "core/user_settings.h"

namespace bms {

// Failures show the settings as the line they would be written as (all fields included).
void PrintTo(const UserSettings& settings, std::ostream* out) {
    *out << '"' << settings.format().toStdString() << '"';
}

namespace {

struct ParseCase {
    const char* line;
    UserSettings expected;
};

TEST(SettingsLineTest, ReadsShortOldAndCurrentFiles) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    const ParseCase cases[] = {
        // No file: the port and BMC number read as "0", but never the password.
        {"", {}},
        // Only the first four fields: English, serial link, serial item 0, "Remote network".
        {"relay,8000,secret,123456789,",
         {.serverAddress = "relay",
          .serverPort = "8000",
          .clearPassword = "secret",
          .bmcNumber = "123456789"}},
        {",8000,,100000000,1,3,0,1,",
         {.serverPort = "8000",
          .bmcNumber = "100000000",
          .chinese = true,
          .serialPortIndex = 3,
          .serialLink = false}},
        // Anything but "0" is Chinese, and anything but "0" is the network link.
        {",1,,2,2,0,1,x,",
         {.serverPort = "1",
          .bmcNumber = "2",
          .chinese = true,
          .networkModeIndex = 1,
          .serialLink = false}},
        {",1,,2,,0,0,0,", {.serverPort = "1", .bmcNumber = "2", .chinese = true}},
        // Indexes are read as numbers and truncated; clamping needs the window's item counts.
        {",1,,2,0,3.9,-1.5,0,",
         {.serverPort = "1", .bmcNumber = "2", .serialPortIndex = 3, .networkModeIndex = -1}},
        {",1,,2,0,1e99,x,0,", {.serverPort = "1", .bmcNumber = "2", .serialPortIndex = kLargest}},
        // The ninth field, and a line end an editor may have added.
        {",1,,2,0,4,1,1,/dev/ttyUSB0,\r\n",
         {.serverPort = "1",
          .bmcNumber = "2",
          .serialPortIndex = 4,
          .networkModeIndex = 1,
          .serialLink = false,
          .serialPortName = "/dev/ttyUSB0"}},
        // A last field without its comma still counts; fields after the ninth are ignored.
        {"h,1,p,2",
         {.serverAddress = "h", .serverPort = "1", .clearPassword = "p", .bmcNumber = "2"}},
        {",1,,2,0,0,0,0,COM3,later,fields,",
         {.serverPort = "1", .bmcNumber = "2", .serialPortName = "COM3"}},
        // The tenth field turns automatic reconnection on with "1" only.
        {",1,,2,0,0,0,0,COM3,1,",
         {.serverPort = "1", .bmcNumber = "2", .serialPortName = "COM3", .autoReconnect = true}},
        {",1,,2,0,0,0,0,,0,", {.serverPort = "1", .bmcNumber = "2"}},
        // The answer deadline in seconds, held to 0.5..30; unreadable or 0 is the default.
        {",1,,2,0,0,0,0,,0,0.5,", {.serverPort = "1", .bmcNumber = "2", .answerDeadlineMs = 500}},
        {",1,,2,0,0,0,0,,0,7.25,", {.serverPort = "1", .bmcNumber = "2", .answerDeadlineMs = 7250}},
        {",1,,2,0,0,0,0,,0,0.1,", {.serverPort = "1", .bmcNumber = "2", .answerDeadlineMs = 500}},
        {",1,,2,0,0,0,0,,0,99,", {.serverPort = "1", .bmcNumber = "2", .answerDeadlineMs = 30000}},
        {",1,,2,0,0,0,0,,0,x,", {.serverPort = "1", .bmcNumber = "2"}},
        // Verification after saving is on unless the twelfth field is "0".
        {",1,,2,0,0,0,0,,0,2,0,", {.serverPort = "1", .bmcNumber = "2", .verifyAfterSave = false}},
        {",1,,2,0,0,0,0,,0,2,1,", {.serverPort = "1", .bmcNumber = "2"}},
    };
    for (const ParseCase& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(UserSettings::parse(QString::fromUtf8(test.line)), test.expected);
    }
}

struct FormatCase {
    UserSettings settings;
    const char* line;
};

TEST(SettingsLineTest, WritesNineFieldsThatOlderReadersUnderstand) {
    const FormatCase cases[] = {
        // The first eight fields are exactly what readers of the eight-field file expect.
        {{.serverPort = "8000",
          .bmcNumber = "100000000",
          .chinese = true,
          .serialPortIndex = 3,
          .serialLink = false},
         ",8000,,100000000,1,3,0,1,,"},
        {{.serverAddress = "relay.example.com",
          .serverPort = "8000",
          .bmcNumber = "7",
          .networkModeIndex = 1,
          .serialPortName = "/dev/ttyUSB0"},
         "relay.example.com,8000,,7,0,0,1,0,/dev/ttyUSB0,"},
        // A clear password is written only while the store has not taken it over.
        {{.clearPassword = "old"}, ",0,old,0,0,0,0,0,,"},
        // Automatic reconnection adds the tenth field; off, the file stays as before.
        {{.serialPortName = "COM2", .autoReconnect = true}, ",0,,0,0,0,0,0,COM2,1,"},
        // The deadline and verification follow only when one of them was changed.
        {{.answerDeadlineMs = 1500}, ",0,,0,0,0,0,0,,0,1.5,"},
        {{.verifyAfterSave = false}, ",0,,0,0,0,0,0,,0,2,0,"},
        {{.autoReconnect = true, .answerDeadlineMs = 30000, .verifyAfterSave = false},
         ",0,,0,0,0,0,0,,1,30,0,"},
    };
    for (const FormatCase& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(test.settings.format().toStdString(), test.line);
        EXPECT_EQ(UserSettings::parse(test.settings.format()), test.settings);
    }
}

TEST(SettingsLineTest, SeparatorsInsideValuesCannotShiftTheFields) {
    const UserSettings settings{.serverAddress = "re,lay\r\n",
                                .serverPort = "80,00",
                                .clearPassword = "pa,ss",
                                .bmcNumber = "1\n2",
                                .serialPortName = "COM,1"};
    EXPECT_EQ(settings.format().toStdString(), "relay,8000,pass,12,0,0,0,0,COM1,");
}

}  // namespace
}  // namespace bms
