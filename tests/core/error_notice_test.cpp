// The error notice: the line that names what failed comes first and is shown whole, the notice
// stays on the screen and open while the mouse is over it, and each refusal names its cause.

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "controls/window_registry.h"
#include "core/error_notice_window.h"
#include "core/read_back.h"
#include "core/session.h"
#include "support/main_window_fixture.h"

namespace bms {
namespace {

using test::MainWindowTest;

// Helpers here switch the display language, advance the session's status refresh by hand, and find
// the notice window if it is open.
class ErrorNoticeTest : public MainWindowTest {
protected:
    // The radio buttons are found by object name, and a click switches the language the same way
    // the user would.
    void language(bool chinese) {
        control<QRadioButton>(chinese ? "简体中文单选框" : "英文单选框")->click();
    }
    // Each call runs one status refresh directly, so the notice's show and close timing is counted
    // in ticks rather than by waiting on timers.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) window.session().statusRefreshTick();
    }
    // The result is null while no notice window is open.
    QWidget* notice() { return window.windows().find(WindowId::ErrorNotice); }
    // What the notice names, as it shows it.
    QString shownDetail() {
        // Returns empty when there is no notice or its detail label is hidden, so a notice without
        // a detail compares as empty text.
        auto* label = notice() ? notice()->findChild<QLabel*>("errorFieldLabel") : nullptr;
        return label && label->isVisible() ? label->text() : QString();
    }

    // Only the read-back case uses this queue: its add and take feed a mismatch into the window's
    // errors.
    ReadBackQueue readBacks{window, nullptr};
};

// A label shows all its lines when it is given at least the height its width needs.
bool wholeIn(const QLabel& label) {
    // heightForWidth gives the height the wrapped text needs at the current width.
    return label.isVisible() && label.height() >= label.heightForWidth(label.width());
}

// For each case, one tick after raising opens the notice. The case ends by clearing the error,
// closing the notice and waiting until it is deleted, so the next case starts with a fresh window.
TEST_F(ErrorNoticeTest, TheDetailComesFirstAndEveryLineIsShownWithinTheScreen) {
    const QString longDetail = QStringLiteral(
        "Stop charge voltage: Accepts: number with up to 3 decimals, from 2.000 "
        "to 3.650 (both included), unit V; the value typed was 36500, which is "
        "more than the highest value the BMC takes for this row");
    const struct {
        const char* name;
        bool chinese;
        QString detail;
    } cases[] = {
        {"short, Chinese", true, QStringLiteral("放电终止电压：可输入：整数")},
        {"long, Chinese", true, longDetail},
        {"short, English", false, QStringLiteral("Repeat: differs")},
        {"long, English", false, longDetail},
        {"many lines, English", false, QStringList(12, longDetail).join(u'\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        language(c.chinese);
        window.errors().raise(c.detail);
        ticks(1);
        ASSERT_NE(notice(), nullptr);
        const auto* detail = notice()->findChild<QLabel*>("errorFieldLabel");
        const auto* text = notice()->findChild<QLabel*>("错误提示内容标签");
        // Activating the layout brings the geometry up to date before positions and heights are
        // compared.
        notice()->layout()->activate();
        EXPECT_EQ(detail->text(), c.detail);
        // The detail label must sit above the general text.
        EXPECT_LT(detail->geometry().top(), text->geometry().top());
        const QRect screen = notice()->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(notice()->geometry()))
            << notice()->geometry().width() << "x" << notice()->geometry().height();
        // A notice taller than the screen cannot show everything; inside it, all is shown.
        if (notice()->height() < screen.height()) {
            EXPECT_TRUE(wholeIn(*detail))
                << detail->height() << " < " << detail->heightForWidth(detail->width());
            EXPECT_TRUE(wholeIn(*text));
        }
        window.errors().clear();
        ticks(1);
        notice()->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice() == nullptr; }));
    }
}

// While the mouse is over it, the notice stays open through 120 ticks. After the mouse leaves, it
// is still visible after 50 ticks and closes on the 51st.
TEST_F(ErrorNoticeTest, StaysOpenWhileTheMouseIsOverItAndClosesFiveSecondsAfter) {
    window.errors().raise(QStringLiteral("Row: reason"));
    ticks(1);
    ASSERT_NE(notice(), nullptr);
    // The local, scene and global positions are all given, at one point inside the notice.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(notice(), &enter);
    ticks(120);
    // Closing hides the notice at once; it is deleted later.
    ASSERT_TRUE(notice() && notice()->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(notice(), &leave);
    ticks(50);
    EXPECT_TRUE(notice() && notice()->isVisible());
    ticks(1);
    // Deletion is deferred, so the test waits for the registry to stop finding the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice() == nullptr; }));
}

// Each of these refusals used to show only the notice's general text.
TEST_F(ErrorNoticeTest, EachRefusalNamesWhatFailedInTheDisplayLanguage) {
    const struct {
        const char* name;
        bool connected;
        std::function<void()> act;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"repeated password differs", true,
         [this] {
             control<QLineEdit>("新密码编辑框")->setText(QStringLiteral("abc1"));
             control<QLineEdit>("重复输入密码编辑框")->setText(QStringLiteral("abc2"));
             control<QPushButton>("修改密码按钮")->click();
         },
         "重复输入的密码与新密码不一致，密码未修改",
         "The repeated password differs from the new password: the password was not changed"},
        {"password change while closed", false,
         [this] { control<QPushButton>("修改密码按钮")->click(); },
         "未连接BMS：请先按“开始”建立连接，本次未发送",
         "Not connected to the BMS: press Start first; nothing was sent"},
        {"a request while closed", false,
         [this] { window.gateway().sendCanFrame("09A00024", "FF", "FF"); },
         "未连接BMS：请先按“开始”建立连接，本次未发送",
         "Not connected to the BMS: press Start first; nothing was sent"},
        {"retry start with a wrong code", true,
         [this] {
             control<QLineEdit>("重新尝试启动确认码编辑框")->setText(QStringLiteral("412"));
             control<QPushButton>("重新尝试启动按钮")->click();
         },
         "尝试重新启动：未发送，确认码不正确，请输入411",
         "Try restart: not sent, the confirmation code is wrong; type 411"},
        {"counter clear with a wrong code", true,
         [this] {
             control<QLineEdit>("清时间小计1确认码编辑框")->setText(QStringLiteral("123"));
             control<QPushButton>("清时间小计1按钮")->click();
         },
         "运行时间小计1（秒）：未发送，确认码不正确，请输入411",
         "Subtotal 1 running sec: not sent, the confirmation code is wrong; type 411"},
        {"read back differs", true,
         [this] {
             auto* label = control<QLabel>("放电终止电压显示标签");
             // The label expects 3000, and taking 3256 for it reports the mismatch named below.
             readBacks.add(label, QStringLiteral("3000"), [] {});
             readBacks.take(label, QStringLiteral("3256"));
         },
         "放电终止电压：写入 3000，读回 3256",
         "Stop discharge voltage: wrote 3000, read back 3256"},
    };
    // Every case runs in both languages. Errors are cleared before each action, so isRaised shows
    // that this action raised the error, and the extra ticks let the notice settle before the next
    // run.
    useSerialLink();
    for (const auto& c : cases) {
        for (const bool chinese : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (chinese ? ", Chinese" : ", English"));
            language(chinese);
            markConnected(c.connected);
            window.errors().clear();
            c.act();
            ASSERT_TRUE(window.errors().isRaised());
            ticks(1);
            EXPECT_EQ(shownDetail(), QString::fromUtf8(chinese ? c.chinese : c.english));
            ticks(5);
        }
    }
}

}  // namespace
}  // namespace bms
