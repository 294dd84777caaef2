#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

#include <optional>

#include "core/platform.h"

namespace {

// Puts TZ back as it was, whatever a case did to it.
class TimeZoneVariable {
public:
    TimeZoneVariable() {
        if (qEnvironmentVariableIsSet("TZ")) saved_ = qgetenv("TZ");
    }
    ~TimeZoneVariable() {
        if (saved_)
            qputenv("TZ", *saved_);
        else
            qunsetenv("TZ");
    }

private:
    std::optional<QByteArray> saved_;
};

TEST(PlatformTest, TimeZoneIsReadOnceUnlessTheUserChoseOne) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the time zone in its registry, not in TZ";
#endif
    struct Case {
        const char* before;  // nullptr: unset
        const char* after;
    };
    for (const Case& test :
         {Case{nullptr, ":/etc/localtime"}, Case{"Asia/Shanghai", "Asia/Shanghai"}, Case{"", ""}}) {
        SCOPED_TRACE(test.before ? test.before : "(unset)");
        TimeZoneVariable restore;
        if (test.before)
            qputenv("TZ", test.before);
        else
            qunsetenv("TZ");
        bms::platform::readTimeZoneOnce();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
        EXPECT_EQ(qgetenv("TZ").toStdString(), test.after);
    }
}

// Windows keeps what follows a user from machine to machine in the roaming profile
// (%APPDATA%); its local profile, Qt's configuration folder there, stays on one machine.
TEST(PlatformTest, UserSettingsAreKeptWhereTheSystemKeepsAUsersSettings) {
    const QString location = bms::platform::userSettingsLocation();
#ifdef Q_OS_WIN
    const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    ASSERT_FALSE(roaming.isEmpty());
    EXPECT_TRUE(location.startsWith(roaming + QLatin1Char('/'), Qt::CaseInsensitive))
        << location.toStdString() << " is not in " << roaming.toStdString();
#else
    EXPECT_EQ(location, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
#endif
}

}  // namespace
