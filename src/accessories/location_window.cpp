/*
 * Builds the positioning window: four labels for the fix, the time and the two coordinates, and
 * three buttons that each send a fixed command word. decode accepts only frames on kReportId and
 * picks the label to update by the operation byte. The texts it shows follow the main window's
 * display language. installLocationWindow registers the window and routes its decoder slot to it
 * while it is open.
 */
#include "accessories/location_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "accessories/location_report.h"
#include "controls/control_index.h"
#include "controls/display_language.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/gateway.h"
#include "core/main_context.h"

namespace bms {
namespace {

constexpr std::int64_t kReportId = 0x09A20017;
constexpr const char* kFixLabel = "定位有效性显示标签";
constexpr const char* kTimeLabel = "卫星UTC时间显示标签";
constexpr const char* kLatitudeLabel = "纬度显示标签";
constexpr const char* kLongitudeLabel = "经度显示标签";

}  // namespace

LocationWindow::LocationWindow(MainContext& main, QWidget* parent) : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("定位信息"));
    auto* grid = new QGridLayout(this);
    int line = 0;
    // The labels fill rows 0 to 3 of column 0 and show "*" until a report arrives.
    for (const char* label : {kFixLabel, kTimeLabel, kLatitudeLabel, kLongitudeLabel}) {
        auto* value = makeLabel(label, "*");
        value->setMinimumWidth(240);
        grid->addWidget(value, line++, 0);
    }
    struct Command {
        const char* button;
        const char* caption;
        const char* word1;  // operation 0x10, then the report's duration
    };
    // The second byte sets the duration, matching the captions: FF keeps reporting, 05 reports for
    // five seconds, and 00 stops.
    static constexpr Command kCommands[] = {
        {"持续读取GPS信息按钮", "持续读取", "10FFFFFF"},
        {"读取5秒GPS信息按钮", "读取5秒", "1005FFFF"},
        {"停止读取GPS信息按钮", "停止读取", "1000FFFF"},
    };
    // Restarted so each button stands beside a label, in column 1.
    line = 0;
    for (const Command& command : kCommands) {
        auto* button = makeButton(command.button, command.caption);
        grid->addWidget(button, line++, 1);
        connect(button, &QPushButton::clicked, this,
                [this, word1 = command.word1] { sendCommand(word1); });
    }
    grid->setColumnStretch(0, 1);
    // Built last, once every named label and button exists.
    controls_ = std::make_unique<ControlIndex>(this);
}

LocationWindow::~LocationWindow() = default;

void LocationWindow::sendCommand(const char* word1) {
    main_.gateway().sendCanFrame("09A20016", word1, "FFFFFFFF");
}

void LocationWindow::decode(const CanFrame& frame) {
    if (hexToInt(frame.id) != kReportId) return;
    // The first two hex characters are the operation byte.
    const QLatin1StringView operation = frame.word1.sliced(0, 2);
    const ControlIndex& main = main_.controls();
    // The same bit means valid, north or east, depending on the operation.
    const bool flag = location::flagSet(frame.word1);
    // Operations other than 0x10, 0x11 and 0x12 change nothing.
    if (operation == QLatin1StringView("10")) {
        controls_->get<QLabel>(kFixLabel)->setText(
            flag ? inDisplayLanguage(main, "有效", "Valid")
                 : inDisplayLanguage(main, "无效", "Invalid"));
        controls_->get<QLabel>(kTimeLabel)
            ->setText(inDisplayLanguage(main, "时间： ", "Time: ") +
                      location::timeText(frame.word1, frame.word2));
    } else if (operation == QLatin1StringView("11")) {
        showPosition(kLatitudeLabel,
                     flag ? inDisplayLanguage(main, "北纬：", "North:")
                          : inDisplayLanguage(main, "南纬：", "South:"),
                     frame);
    } else if (operation == QLatin1StringView("12")) {
        showPosition(kLongitudeLabel,
                     flag ? inDisplayLanguage(main, "东经：", "East:")
                          : inDisplayLanguage(main, "西经：", "West:"),
                     frame);
    }
}

// A fraction that is no finite number is shown as such, never formatted.
void LocationWindow::showPosition(const char* label, const QString& prefix, const CanFrame& frame) {
    const std::optional<QString> position = location::positionText(frame.word1, frame.word2);
    // When positionText gives nothing, the label shows the prefix followed by the word for
    // invalid, such as "South:Invalid" in English.
    controls_->get<QLabel>(label)->setText(
        prefix + position.value_or(inDisplayLanguage(main_.controls(), "无效", "Invalid")));
}

void installLocationWindow(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::Location, [&main] { return new LocationWindow(main); });
    main.router().setDecoder(DecoderSlot::Location, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<LocationWindow*>(windows.find(WindowId::Location)))
            window->decode(frame);
    });
}

}  // namespace bms
