/*
 * Shows temperature and humidity readings from sensors 0 to 7 and from one sensor chosen by
 * number. It also reads the firmware version and reads or sets the sensor start number through a
 * RegisterEngine on one channel pair. Every frame passes through the engine first. Replies of
 * block 0 that are not acknowledgements are readings whose address is the sensor number; they fill
 * that sensor's row, and the chosen row when the typed number matches. Each row keeps an age in
 * seconds counted by a one-second timer. A reading resets the age, and a row past kAgeLimit shows
 * as invalid.
 */
#include "accessories/environment_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

constexpr const char* kEnvironmentChosenNumber = "指定编号输入编辑框";

// Object names of one screen row's labels. number is null only for the chosen row, whose column 0
// holds the number editor instead.
struct SensorRow {
    const char* number;
    const char* numberCaption;
    const char* temperature;
    const char* humidity;
    const char* percent;
    const char* age;
    const char* seconds;
};

// Screen order: sensors 0 to 7, then the row of the chosen number (its number is the editor).
constexpr SensorRow kSensorRows[] = {
    {"最高BIC温度标记标签10", "0#", "温湿度传感器0温度值标签", "温湿度传感器0湿度值标签",
     "最高BIC温度显示标签23", "温湿度传感器0时间标签", "温湿度传感器计时秒单位标签8"},
    {"最高BIC温度标记标签", "1#", "温湿度传感器1温度值标签", "温湿度传感器1湿度值标签",
     "最高BIC温度显示标签2", "温湿度传感器1时间标签", "温湿度传感器计时秒单位标签1"},
    {"最高BIC温度标记标签4", "2#", "温湿度传感器2温度值标签", "温湿度传感器2湿度值标签",
     "最高BIC温度显示标签5", "温湿度传感器2时间标签", "温湿度传感器计时秒单位标签2"},
    {"最高BIC温度标记标签5", "3#", "温湿度传感器3温度值标签", "温湿度传感器3湿度值标签",
     "最高BIC温度显示标签8", "温湿度传感器3时间标签", "温湿度传感器计时秒单位标签3"},
    {"最高BIC温度标记标签6", "4#", "温湿度传感器4温度值标签", "温湿度传感器4湿度值标签",
     "最高BIC温度显示标签11", "温湿度传感器4时间标签", "温湿度传感器计时秒单位标签4"},
    {"最高BIC温度标记标签7", "5#", "温湿度传感器5温度值标签", "温湿度传感器5湿度值标签",
     "最高BIC温度显示标签14", "温湿度传感器5时间标签", "温湿度传感器计时秒单位标签5"},
    {"最高BIC温度标记标签8", "6#", "温湿度传感器6温度值标签", "温湿度传感器6湿度值标签",
     "最高BIC温度显示标签17", "温湿度传感器6时间标签", "温湿度传感器计时秒单位标签6"},
    {"最高BIC温度标记标签9", "7#", "温湿度传感器7温度值标签", "温湿度传感器7湿度值标签",
     "最高BIC温度显示标签20", "温湿度传感器7时间标签", "温湿度传感器计时秒单位标签7"},
    {nullptr, nullptr, "指定编号温湿度传感器温度值标签", "指定编号温湿度传感器湿度值标签",
     "最高BIC温度显示标签1", "指定编号温湿度传感器时间标签", "温湿度传感器计时秒单位标签9"},
};

constexpr RegisterChannel kEnvironmentChannels[] = {{"09A20014", "09A20015"}};

// Block 1 is the read-only firmware version, whose acknowledgements are ignored. Block 2 is the
// start number, limited to 0..255 before it is saved.
constexpr RegisterRow kEnvironmentRegisters[] = {
    {.valueLabel = "固件版本值显示标签",
     .readButton = "读取固件版本按钮",
     .block = 1,
     .kind = ValueKind::Word32,
     .format = show::decimal(),
     .ack = AckReply::Ignore},
    {.valueLabel = "传感器编号设置状态回应显示标签",
     .readButton = "读取传感器编号按钮",
     .saveButton = "保存传感器编号按钮",
     .editor = "传感器编号设置输入编辑框",
     .block = 2,
     .rule = rule::integer(0, 255),
     .format = show::decimal()},
};

// A reading: humidity in tenths of a percent (unsigned), temperature in tenths of a degree
// (signed 16 bits).
QString humidityText(QLatin1StringView word2) {
    return formatDecimal(double(hexToInt(word2.sliced(0, 4))) / 10, 1);
}

QString temperatureText(QLatin1StringView word2) {
    // Hex digits 4 to 7 are cast to a signed 16-bit value, e.g. "FF9C" is -100, which shows as
    // -10.0.
    return formatDecimal(double(std::int16_t(hexToInt(word2.sliced(4, 4)))) / 10, 1);
}

}  // namespace

EnvironmentWindow::EnvironmentWindow(MainContext& main, QWidget* parent)
    : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("BMS系统环境湿度监测数据"));
    // Rows start at the limit, so the first tick already shows them as invalid until a reading
    // arrives.
    ages_.fill(kAgeLimit);
    auto* tabs = makeTabs("选择夹1", {});
    tabs->addTab(buildReadingsPage(), QStringLiteral("数据监控"));
    tabs->addTab(buildSettingsPage(), QStringLiteral("传感器地址设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kEnvironmentChannels,
                                               kEnvironmentRegisters);
    // Comes after controls_, since the bar's widgets are found through it. Its steps are the
    // engine's read-all steps.
    bindReadAllBar(main, *controls_, [engine = engine_.get()] { return engine->readAllSteps(); });
    connect(controls_->get<QLineEdit>(kEnvironmentChosenNumber), &QLineEdit::textChanged, this,
            &EnvironmentWindow::forgetChosenReading);
    connect(&ageTimer_, &PeriodTimer::tick, this, &EnvironmentWindow::countAges);
    ageTimer_.setPeriod(1000);
}

EnvironmentWindow::~EnvironmentWindow() = default;

QWidget* EnvironmentWindow::buildReadingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(makeLabel("温湿度传感器编号标签", "传感器"), 0, 0);
    grid->addWidget(makeLabel("温湿度传感器温度值标签", "温度值"), 0, 1);
    grid->addWidget(makeLabel("温湿度传感器相对湿度标签", "相对湿度"), 0, 3);
    grid->addWidget(makeLabel("温湿度传感器更新计时标签", "最近更新到现在"), 0, 5);
    int line = 1;
    for (const SensorRow& row : kSensorRows) {
        if (row.number)
            grid->addWidget(makeLabel(row.number, row.numberCaption), line, 0);
        else
            grid->addWidget(makeEdit(kEnvironmentChosenNumber), line, 0);
        grid->addWidget(makeLabel(row.temperature, "*"), line, 1);
        // An empty 17×17 frame in column 2 of each row.
        auto* picture = new QFrame;
        picture->setFixedSize(17, 17);
        grid->addWidget(picture, line, 2);
        grid->addWidget(makeLabel(row.humidity, "*"), line, 3);
        grid->addWidget(makeLabel(row.percent, "%"), line, 4);
        grid->addWidget(makeLabel(row.age, "*"), line, 5);
        grid->addWidget(makeLabel(row.seconds, "秒"), line, 6);
        ++line;
    }
    grid->addWidget(makeLabel("标签1", "输入指定的编号（0~255）"), line, 0, 1, 7);
    grid->setRowStretch(line + 1, 1);
    return page;
}

QWidget* EnvironmentWindow::buildSettingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    addSettingLine(grid, 0,
                   {"固件版本标记标签", "固件版本", "固件版本值显示标签", "读取固件版本按钮"});
    addSettingLine(grid, 1,
                   {"传感器起始编号标记标签", "传感器起始编号", "传感器编号设置状态回应显示标签",
                    "读取传感器编号按钮", "传感器编号设置输入编辑框", "保存传感器编号按钮"});
    grid->addWidget(makeLabel("标签2", "编号设置范围：0~255"), 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

void EnvironmentWindow::decode(const CanFrame& frame) {
    // Frames the engine does not accept stop here.
    if (!engine_->decode(frame)) return;
    const RegisterReply reply = classifyReply(frame.word1);
    if (reply.block != 0 || reply.acknowledgement) return;
    // A reading; the address is the sensor number.
    const QString temperature = temperatureText(frame.word2);
    const QString humidity = humidityText(frame.word2);
    // Addresses 0 to 7 fill their own rows. Higher sensor numbers appear only in the chosen row.
    if (reply.address < kChosenRow) showReading(int(reply.address), temperature, humidity);
    // As chosenNumber reads it, an empty or non-numeric box counts as sensor 0, and overflowing
    // digits match no sensor.
    const std::optional<qint64> chosen =
        chosenNumber(controls_->get<QLineEdit>(kEnvironmentChosenNumber)->text());
    if (chosen && *chosen == qint64(reply.address)) showReading(kChosenRow, temperature, humidity);
}

void EnvironmentWindow::showReading(int row, const QString& temperature, const QString& humidity) {
    controls_->get<QLabel>(kSensorRows[row].temperature)->setText(temperature);
    controls_->get<QLabel>(kSensorRows[row].humidity)->setText(humidity);
    // A reading resets the row's age to 0, so it shows 1 at the next tick.
    ages_[row] = 0;
}

// Another number: the reading shown belongs to the previous one.
void EnvironmentWindow::forgetChosenReading() {
    // The row goes back to "*" and to the limit age, so it shows as invalid at the next tick until
    // the new number reports.
    controls_->get<QLabel>(kSensorRows[kChosenRow].temperature)->setText(QStringLiteral("*"));
    controls_->get<QLabel>(kSensorRows[kChosenRow].humidity)->setText(QStringLiteral("*"));
    ages_[kChosenRow] = kAgeLimit;
}

void EnvironmentWindow::countAges() {
    const QString invalid = inDisplayLanguage(main_.controls(), "无效", "Invalid");
    for (int row = 0; row < kRows; ++row) {
        auto* label = controls_->get<QLabel>(kSensorRows[row].age);
        // The age is increased, then clamped. A row at the limit shows the limit once, then
        // "Invalid" (in the display language) at every later tick.
        if (++ages_[row] > kAgeLimit) {
            ages_[row] = kAgeLimit;
            label->setText(invalid);
        } else {
            label->setText(QString::number(ages_[row]));
        }
    }
}

void installEnvironmentWindow(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::Environment, [&main] { return new EnvironmentWindow(main); });
    // Frames reach the window only while it exists; otherwise the frame is dropped.
    main.router().setDecoder(DecoderSlot::Environment, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<EnvironmentWindow*>(windows.find(WindowId::Environment)))
            window->decode(frame);
    });
}

}  // namespace bms
