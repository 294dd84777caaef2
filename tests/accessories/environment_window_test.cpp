// The environment window: readings the sensors report by themselves, the chosen-number row,
// the ages of the readings, the module's registers and the captions.

#include <QRadioButton>

#include "accessories/environment_window.h"
#include "core/codecs.h"
#include "modules/module_window_fixture.h"

namespace bms {
namespace {

constexpr WindowId Env = WindowId::Environment;
// Object names of the chosen-number box and of its row's three labels.
constexpr const char* kChosen = "指定编号输入编辑框";
constexpr const char* kChosenTemperature = "指定编号温湿度传感器温度值标签";
constexpr const char* kChosenHumidity = "指定编号温湿度传感器湿度值标签";
constexpr const char* kChosenAge = "指定编号温湿度传感器时间标签";

class EnvironmentWindowTest : public test::ModuleWindowTest {
protected:
    EnvironmentWindowTest() {
        // Chinese is chosen before the window opens, so the invalid marker starts as 无效. The
        // window pointer is kept to drive its age timer.
        control<QRadioButton>("简体中文单选框")->click();  // messages are checked in Chinese
        sensors = qobject_cast<EnvironmentWindow*>(open(Env));
    }
    QString shown(const char* name) { return partText(Env, name); }
    void tick(int seconds = 1) {
        // Emits the age timer's tick signal directly, one per second of age, so ages advance
        // without real waiting.
        for (int i = 0; i < seconds; ++i) emit sensors->ageTimer().tick();
    }
    // A sensor's label name puts its number between a common prefix and the part. Sensor 3's
    // humidity is 温湿度传感器3湿度值标签.
    static QString sensorLabel(int n, const char* part) {
        return QStringLiteral("温湿度传感器") + QString::number(n) + QString::fromUtf8(part);
    }
    QString sensorShown(int n, const char* part) {
        return partText(Env, sensorLabel(n, part).toUtf8().constData());
    }

    EnvironmentWindow* sensors = nullptr;
};

TEST_F(EnvironmentWindowTest, ReadingsFillTheirRowAndRestartItsAge) {
    // The timer period is 1000 ms, so each tick stands for one second of age.
    EXPECT_EQ(sensors->ageTimer().period(), 1000);
    // Readings arrive unrequested on 09A20015, with the sensor number in word1, here 3. Word2's
    // high half is humidity in unsigned tenths: 0x0258 = 600 gives 60.0. Its low half is
    // temperature in signed tenths: 0xFF9C = -100 gives -10.0.
    receive("09A20015", "00000003", "0258FF9C");
    EXPECT_EQ(sensorShown(3, "湿度值标签"), QStringLiteral("60.0"));
    EXPECT_EQ(sensorShown(3, "温度值标签"), QStringLiteral("-10.0"));
    tick();
    EXPECT_EQ(sensorShown(3, "时间标签"), QStringLiteral("1"));
    EXPECT_EQ(sensorShown(2, "时间标签"), QStringLiteral("无效"));  // never reported

    struct Case {
        const char* word2;
        const char* humidity;
        const char* temperature;
    };
    // These are the edges of both halves. 0x8000 is the most negative temperature, -32768 tenths.
    // 0xFFFF is the largest humidity, 65535 tenths. 0xFFFB is -5 tenths.
    const Case cases[] = {
        {"00008000", "0.0", "-3276.8"},
        {"FFFF7FFF", "6553.5", "3276.7"},
        {"01F50005", "50.1", "0.5"},
        {"0000FFFB", "0.0", "-0.5"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word2);
        receive("09A20015", "00000007", test.word2);
        EXPECT_EQ(sensorShown(7, "湿度值标签"), QString::fromLatin1(test.humidity));
        EXPECT_EQ(sensorShown(7, "温度值标签"), QString::fromLatin1(test.temperature));
    }

    // A frame with the write bit, or of another block, is no reading.
    receive("09A20015", "80000003", "00000000");
    receive("09A20015", "02000003", "00000000");
    EXPECT_EQ(sensorShown(3, "湿度值标签"), QStringLiteral("60.0"));
}

TEST_F(EnvironmentWindowTest, AgesCountToTheLimitThenShowTheInvalidMarker) {
    // After kAgeLimit ticks the age reads 600. One tick more replaces it with the invalid marker,
    // while the values stay.
    receive("09A20015", "00000000", "02580100");
    tick(EnvironmentWindow::kAgeLimit);
    EXPECT_EQ(sensorShown(0, "时间标签"), QStringLiteral("600"));
    tick();
    EXPECT_EQ(sensorShown(0, "时间标签"), QStringLiteral("无效"));
    EXPECT_EQ(sensorShown(0, "湿度值标签"), QStringLiteral("60.0"));  // the value stays

    // The marker follows the language on the next tick. A fresh reading restarts the count, so two
    // ticks show 2.
    control<QRadioButton>("英文单选框")->click();
    tick();
    EXPECT_EQ(sensorShown(0, "时间标签"), QStringLiteral("Invalid"));
    receive("09A20015", "00000000", "02580100");
    tick(2);
    EXPECT_EQ(sensorShown(0, "时间标签"), QStringLiteral("2"));
}

TEST_F(EnvironmentWindowTest, TheChosenNumberRowFollowsItsBox) {
    // An empty box stands for sensor 0.
    receive("09A20015", "00000000", "00640064");
    EXPECT_EQ(shown(kChosenHumidity), QStringLiteral("10.0"));
    EXPECT_EQ(sensorShown(0, "温度值标签"), QStringLiteral("10.0"));

    // Choosing a number clears the row to asterisks until that sensor reports. A sensor not yet
    // heard from shows the invalid age.
    type(Env, kChosen, QStringLiteral("12"));
    EXPECT_EQ(shown(kChosenTemperature), QStringLiteral("*"));
    EXPECT_EQ(shown(kChosenHumidity), QStringLiteral("*"));
    tick();
    EXPECT_EQ(shown(kChosenAge), QStringLiteral("无效"));
    // 0x0C is sensor 12, the chosen one, so this reading fills the row.
    receive("09A20015", "0000000C", "0258FF9C");
    EXPECT_EQ(shown(kChosenTemperature), QStringLiteral("-10.0"));
    tick();
    EXPECT_EQ(shown(kChosenAge), QStringLiteral("1"));

    // Typing starts the row afresh; a number that overflows names no sensor.
    type(Env, kChosen, QStringLiteral("4294967296"));
    EXPECT_EQ(shown(kChosenTemperature), QStringLiteral("*"));
    // 4294967296 would be 0 if wrapped to 32 bits, yet a reading of sensor 0 leaves the row empty.
    receive("09A20015", "00000000", "02580100");
    EXPECT_EQ(shown(kChosenTemperature), QStringLiteral("*"));
    receive("09A20015", "00000200", "02580100");  // sensor 512: no row, not chosen
    EXPECT_EQ(shown(kChosenTemperature), QStringLiteral("*"));
}

TEST_F(EnvironmentWindowTest, VersionAndSensorStartNumberAreRegisters) {
    // All three go to 09A20014. The version is read at 01000000 and the start number at 02000000.
    // The save goes to 82000000, with the top bit set and 18 (0x12) in word2's first byte.
    click(Env, "读取固件版本按钮");
    click(Env, "读取传感器编号按钮");
    type(Env, "传感器编号设置输入编辑框", QStringLiteral("18"));
    click(Env, "保存传感器编号按钮");
    EXPECT_EQ(takeSent(), (QStringList{"09A20014,01000000,00000000", "09A20014,02000000,00000000",
                                       "09A20014,82000000,12000000"}));
    EXPECT_EQ(shown("固件版本值显示标签"), WaitText);

    // 256 does not fit one byte. 4294967314 is 2^32 + 18, which would give 18 if it wrapped. Each
    // of these, and the empty box, is refused with nothing sent.
    for (const char* bad : {"256", "-1", "4294967314", ""}) {
        SCOPED_TRACE(bad);
        type(Env, "传感器编号设置输入编辑框", QString::fromUtf8(bad));
        click(Env, "保存传感器编号按钮");
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_TRUE(takeError());
    }

    receive("09A20015", "81000000", "00000001");  // no version in an acknowledgement
    EXPECT_EQ(shown("固件版本值显示标签"), WaitText);
    // A read reply without the write bit carries the version, 0x12C = 300.
    receive("09A20015", "01000000", "0000012C");
    EXPECT_EQ(shown("固件版本值显示标签"), QStringLiteral("300"));
    // The save's acknowledgement shows Done. A later read reply overwrites it with the number,
    // 0x12 shown as 18.
    receive("09A20015", "82000000", "00000000");
    EXPECT_EQ(shown("传感器编号设置状态回应显示标签"), QStringLiteral("Done"));
    receive("09A20015", "02000000", "12000000");
    EXPECT_EQ(shown("传感器编号设置状态回应显示标签"), QStringLiteral("18"));
}

TEST_F(EnvironmentWindowTest, CaptionsFollowTheLanguage) {
    // Switching to English renames the open window's title and captions, including the nine
    // seconds-unit labels.
    control<QRadioButton>("英文单选框")->click();
    EXPECT_EQ(window.windows().find(Env)->windowTitle(),
              QStringLiteral("BMS Environmental humidity monitoring data"));
    EXPECT_EQ(shown("温湿度传感器编号标签"), QStringLiteral("Sensor"));
    EXPECT_EQ(shown("温湿度传感器温度值标签"), QStringLiteral("Temperature"));
    EXPECT_EQ(shown("温湿度传感器相对湿度标签"), QStringLiteral("Humidity"));
    EXPECT_EQ(shown("温湿度传感器更新计时标签"), QStringLiteral("Last update to now"));
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(partText(Env, ("温湿度传感器计时秒单位标签" + QByteArray::number(i)).constData()),
                  QStringLiteral("Seconds"));

    // A window opened later comes up in the current language.
    closeWindow(Env);
    open(Env);
    EXPECT_EQ(shown("温湿度传感器编号标签"), QStringLiteral("Sensor"));
    control<QRadioButton>("简体中文单选框")->click();
    EXPECT_EQ(shown("温湿度传感器编号标签"), QStringLiteral("传感器"));
}

}  // namespace
}  // namespace bms
