/*
 * Window for the eight heating and cooling items. Each item has a read button and a save button
 * that send an item frame on the channel chosen by the radio buttons. Reads and saves are
 * registered with the request tracker before sending. decode matches each answer back to its item
 * by the code byte, then reports completion to the tracker. chosen_ records which NO/YES boxes the
 * engineer changed, so reads do not overwrite them until the next save.
 */
#include "modules/thermal_module_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/run_time_texts.h"
#include "controls/widgets.h"
#include "core/bmc_words.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/gateway.h"
#include "core/main_context.h"
#include "core/read_all_bar.h"
#include "core/request_tracker.h"

namespace bms {

// code is the item byte in word 1. decode also uses it as the index into kItems. low and high
// bound the accepted input, both inclusive.
struct ThermalItem {
    int code;
    const char* title;
    const char* caption;
    const char* value;
    const char* read;
    const char* input;
    const char* save;
    const char* picture;  // a picture box beside the row, without behaviour
    bool enable;          // a NO/YES combo box instead of a temperature
    int low;
    int high;
};

namespace {

// Each entry's code equals its index, which decode's kItems[code] and storedOnlyItem's kItems[7]
// rely on.
constexpr ThermalItem kItems[] = {
    {0, "制冷开启温度标记标签", "制冷开启温度", "制冷开启温度_显示标签", "读_制冷开启温度_按钮",
     "制冷开启温度_设定编辑框", "保存_制冷开启温度_按钮", "图片框11", false, -100, 120},
    {1, "制冷关闭温度标记标签", "制冷关闭温度", "制冷关闭温度_显示标签", "读_制冷关闭温度_按钮",
     "制冷关闭温度_设定编辑框", "保存_制冷关闭温度_按钮", "图片框1", false, -100, 120},
    {2, "加热开启温度标记标签", "加热开启温度", "加热开启温度_显示标签", "读_加热开启温度_按钮",
     "加热开启温度_设定编辑框", "保存_加热开启温度_按钮", "图片框2", false, -100, 120},
    {3, "加热关闭温度标记标签", "加热关闭温度", "加热关闭温度_显示标签", "读_加热关闭温度_按钮",
     "加热关闭温度_设定编辑框", "保存_加热关闭温度_按钮", "图片框3", false, -100, 120},
    {4, "允许温控工作的最大电池包温差_标记标签", "允许温控工作的最大电池包温差",
     "允许温控工作的最大电池包温差_显示标签", "读_允许温控工作的最大电池包温差_按钮",
     "允许温控工作的最大电池包温差_设定编辑框", "保存_允许温控工作的最大电池包温差_按钮", "图片框4",
     false, 0, 30},
    {5, "制冷使能_标记标签", "制冷使能", "制冷使能_显示标签", "读_制冷使能_按钮",
     "制冷使能_选择组合框", "保存_制冷使能_按钮", nullptr, true, 0, 1},
    {6, "加热使能_标记标签", "加热使能", "加热使能_显示标签", "读_加热使能_按钮",
     "加热使能_选择组合框", "保存_加热使能_按钮", nullptr, true, 0, 1},
    {7, "临时调节最大超量_标记标签", "临时调节最大超量", "临时调节最大超量_显示标签",
     "读_临时调节最大超量_按钮", "临时调节最大超量_设定编辑框", "保存_临时调节最大超量_按钮",
     "图片框7", false, 0, 20},
};

// Item 07 is a stored setting only.
const ThermalItem& storedOnlyItem() {
    // selectChannel disables this item's read and save buttons while the temporary channel is
    // selected.
    return kItems[7];
}

struct Channel {
    const char* request;
    QLatin1StringView reply;
};
// Replies are kept as views so decode can compare them with frame.id directly.
constexpr Channel kStored{"09A0FE10", QLatin1StringView("09A1FE11")};
constexpr Channel kTemporary{"09A0FE12", QLatin1StringView("09A1FE13")};

// Grid columns: picture 0, title 1, value 2, read 3, editor 4, save 5. Items without a picture
// leave column 0 empty, and only the value column stretches.
QWidget* itemRows() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    int line = 0;
    for (const ThermalItem& item : kItems) {
        if (item.picture) {
            auto* picture = makeLabel(item.picture, "");
            picture->setFixedSize(16, 16);
            grid->addWidget(picture, line, 0);
        }
        grid->addWidget(makeLabel(item.title, item.caption), line, 1);
        grid->addWidget(makeLabel(item.value, "*"), line, 2);
        grid->addWidget(makeButton(item.read, "读取"), line, 3);
        if (item.enable) {
            auto* combo = makeCombo(item.input, {"NO", "YES"});
            // The box starts with no choice, so inputValue refuses a save until the engineer picks
            // an entry or a read sets one.
            combo->setCurrentIndex(-1);
            grid->addWidget(combo, line, 4);
        } else {
            grid->addWidget(makeEdit(item.input), line, 4);
        }
        grid->addWidget(makeButton(item.save, "保存"), line, 5);
        ++line;
    }
    grid->setColumnStretch(2, 1);
    return area;
}

// The value a save sends, or nothing when the input fails its check.
std::optional<int> inputValue(const ControlIndex& controls, const ThermalItem& item) {
    if (item.enable) {
        const int index = controls.get<QComboBox>(item.input)->currentIndex();
        // Index 0 (NO) and index 1 (YES) are the values sent.
        return index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    const QString text = controls.get<QLineEdit>(item.input)->text();
    // Text that is not a signed integer, or that overflows the checked parse, is refused. For
    // cooling-on, "-100" passes and "121" is refused by the range check.
    const std::optional<std::int64_t> value =
        isSignedInteger(text) ? parseCheckedInt(text) : std::nullopt;
    if (!value || *value < item.low || *value > item.high) return std::nullopt;
    return int(*value);
}

// What inputValue accepts for the item.
AcceptedInput acceptedThermalInput(const ThermalItem& item) {
    // For enable items the count is 1 - 0 + 1 = 2 choices.
    if (item.enable) return {.form = AcceptedInput::Form::Item, .count = item.high - item.low + 1};
    return {.low = double(item.low), .high = double(item.high)};
}

}  // namespace

ThermalModuleWindow::ThermalModuleWindow(MainContext& main, QWidget* parent)
    : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("制冷和加热控制模块设定"));
    auto* modes = new QHBoxLayout;
    modes->addWidget(makeRadio("设定参数_单选框", "设定参数（记忆）"));
    modes->addWidget(makeRadio("临时调节参数_单选框", "临时调节参数（重启失效）"));
    modes->addStretch(1);
    modes->addWidget(makeButton("切换至运行信息界面_按钮", "切换至运行信息界面"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(itemRows(), 1);
    layout->addWidget(new ReadAllBar(QString::fromLatin1(kReadAllStem)));

    // The index is built once every named widget above exists. The window's own lookups go through
    // it.
    controls_ = std::make_unique<ControlIndex>(this);
    for (const ThermalItem& item : kItems) {
        setInputHint(controls_->widget(QString::fromUtf8(item.input)), acceptedThermalInput(item),
                     displayLanguage(main.controls()));
        connect(controls_->get<QPushButton>(item.read), &QPushButton::clicked, this,
                [this, &item] { read(item); });
        connect(controls_->get<QPushButton>(item.save), &QPushButton::clicked, this,
                [this, &item] { save(item); });
        // Only combo boxes are watched. An engineer's change marks the box so decode leaves its
        // choice alone.
        if (auto* combo = item.enable ? controls_->get<QComboBox>(item.input) : nullptr)
            onEngineerChange(combo, this, [this, combo] { chosen_.insert(combo); });
    }
    connect(controls_->get<QRadioButton>("设定参数_单选框"), &QRadioButton::clicked, this,
            [this] { selectChannel(true); });
    connect(controls_->get<QRadioButton>("临时调节参数_单选框"), &QRadioButton::clicked, this,
            [this] { selectChannel(false); });
    connect(controls_->get<QPushButton>("切换至运行信息界面_按钮"), &QPushButton::clicked, this,
            &ThermalModuleWindow::showRunningPage);
    // Starting on the stored channel also sets the radios and clears the value labels.
    selectChannel(true);
    // The read-all bar gets one step per item, built from its read button and value label, in
    // table order.
    bindReadAllBar(main, *controls_, [this] {
        std::vector<ReadAllStep> steps;
        for (const ThermalItem& item : kItems)
            addButtonRead(steps, controls_->get<QPushButton>(item.read),
                          controls_->get<QLabel>(item.value));
        return steps;
    });
}

ThermalModuleWindow::~ThermalModuleWindow() = default;

void ThermalModuleWindow::selectChannel(bool stored) {
    // Every label is cleared on a switch, because values read on the other channel would otherwise
    // stay shown.
    stored_ = stored;
    controls_->get<QRadioButton>("设定参数_单选框")->setChecked(stored);
    controls_->get<QRadioButton>("临时调节参数_单选框")->setChecked(!stored);
    for (const ThermalItem& item : kItems)
        controls_->get<QLabel>(item.value)->setText(kNoValueText);
    controls_->get<QPushButton>(storedOnlyItem().read)->setEnabled(stored);
    controls_->get<QPushButton>(storedOnlyItem().save)->setEnabled(stored);
}

void ThermalModuleWindow::read(const ThermalItem& item) {
    auto* label = controls_->get<QLabel>(item.value);
    // The tracker is told before the frame goes out, so an answer arriving at once finds the
    // request.
    main_.requests().startRead(label);
    label->setText(WaitText);
    // Reading item 4 gives "00" + "04" + "FFFF" = "0004FFFF".
    const QString word1 = QStringLiteral("00") + hex2(item.code) + QStringLiteral("FFFF");
    main_.gateway().sendCanFrame((stored_ ? kStored : kTemporary).request, word1.toLatin1(),
                                 "FFFFFFFF");
}

void ThermalModuleWindow::save(const ThermalItem& item) {
    const std::optional<int> value = inputValue(*controls_, item);
    // A refusal is named by the item's title caption and points at its editor.
    if (!value) {
        main_.errors().raise(refusalDetail(controls_->get<QLabel>(item.title)->text(),
                                           controls_->widget(QString::fromUtf8(item.input)),
                                           displayLanguage(main_.controls())));
        return;
    }
    // After a save, the next read drives the box again.
    if (item.enable) chosen_.remove(controls_->get<QComboBox>(item.input));
    // Saving YES for item 5 gives "01" + "05" + "00" + "01" = "01050001".
    const QString word1 =
        QStringLiteral("01") + hex2(item.code) + QStringLiteral("00") + hex2(*value);
    const char* request = (stored_ ? kStored : kTemporary).request;
    auto* label = controls_->get<QLabel>(item.value);
    // The tracker gets the expected value text and the same request and words as the frame sent
    // below, before it is sent.
    main_.requests().startWrite(label, QString::number(*value), request, word1.toLatin1(),
                                "FFFFFFFF");
    label->setText(WaitText);
    main_.gateway().sendCanFrame(request, word1.toLatin1(), "FFFFFFFF");
}

void ThermalModuleWindow::showRunningPage() {
    // Switches two tab widgets of the main window to their first pages.
    main_.controls().get<QTabWidget>("总选择夹")->setCurrentIndex(0);
    main_.controls().get<QTabWidget>("运行信息选择夹")->setCurrentIndex(0);
}

void ThermalModuleWindow::decode(const CanFrame& frame) {
    // Answers on the unselected channel are dropped, so the two channels' values never mix.
    if (frame.id != (stored_ ? kStored : kTemporary).reply) return;
    const QLatin1StringView operation = frame.byteText(0);
    const auto code = frame.bytes(1, 1);
    // A non-hex code or one above 7 is ignored, which keeps the kItems index within its eight
    // entries.
    if (!isHexText(frame.byteText(1)) || code > 7) return;
    const ThermalItem& item = kItems[code];
    auto* label = controls_->get<QLabel>(item.value);
    RequestTracker& requests = main_.requests();
    // answer is called for every answer to the item. Outcomes are reported only when it says a
    // tracked request is completed.
    const bool completes = requests.answer(label);
    // A status other than kAcceptedStatus shows "Error" and raises the gateway error, whatever the
    // operation.
    if (frame.byteText(2) != kAcceptedStatus) {
        label->setText(QStringLiteral("Error"));
        main_.gateway().raiseError();
        if (completes) requests.report(label, RequestOutcome::Refused, label->text());
        return;
    }
    const QLatin1StringView value = frame.byteText(3);
    // A write answer shows "Done". A read answer decodes byte 3 below.
    if (operation == QLatin1StringView("01")) {
        label->setText(QStringLiteral("Done"));
        if (completes) requests.report(label, RequestOutcome::Done, label->text());
    } else if (operation == QLatin1StringView("00")) {
        // Temperatures go through hexToInt8Text. For enable items, "00" and "01" show NO and YES,
        // and any other byte shows the translated "Not_Set".
        if (!item.enable)
            label->setText(hexToInt8Text(value));
        else if (value == QLatin1StringView("00"))
            label->setText(QStringLiteral("NO"));
        else if (value == QLatin1StringView("01"))
            label->setText(QStringLiteral("YES"));
        else
            label->setText(translated("Not_Set", main_.controls()));
        // The box shows the item whose save sends the value read; none for another value.
        auto* combo = item.enable ? controls_->get<QComboBox>(item.input) : nullptr;
        // An unknown value clears the box's choice (-1), so a save cannot resend a value the box
        // does not show.
        if (combo && !chosen_.contains(combo))
            combo->setCurrentIndex(value == QLatin1StringView("00")   ? 0
                                   : value == QLatin1StringView("01") ? 1
                                                                      : -1);
    }
}

// Hands the window to callers as a plain QWidget.
QWidget* createThermalModuleWindow(MainContext& main) {
    return new ThermalModuleWindow(main);
}

}  // namespace bms
