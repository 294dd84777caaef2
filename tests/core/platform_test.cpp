#include <gtest/gtest.h>

#include <QByteArray>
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

#ifndef Q_OS_WIN
TEST(PlatformTest, TimeZoneIsReadOnceUnlessTheUserChoseOne) {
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
#endif

}  // namespace
