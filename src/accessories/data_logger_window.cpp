#include "accessories/data_logger_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessories/accessory_form.h"
#include "controls/control_index.h"
#include "controls/input_hint.h"
#include "controls/widgets.h"
#include "controls/window_registry.h"
#include "core/can_frame.h"
#include "core/codecs.h"
#include "core/frame_router.h"
#include "core/main_context.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

using data_logger::ClockBlock;
using data_logger::ClockField;

constexpr ClockField kTimeFields[] = {
    {"当前时标签", "时输入编辑框", 2, 0, 23, "标签9", "时"},
    {"当前分标签", "分输入编辑框", 1, 0, 59, "标签10", "分"},
    {"当前秒标签", "秒输入编辑框", 0, 0, 59, "标签11", "秒"},
};
constexpr ClockField kDateFields[] = {
    {"当前年标签", "年输入编辑框", 3, 0, 99, "标签12", "年"},
    {"当前月标签", "月输入编辑框", 2, 1, 12, "标签13", "月"},
    {"当前日标签", "日输入编辑框", 1, 1, 31, "标签14", "日"},
    {"当前星期标签", "星期输入编辑框", 0, 0, 7, "标签1000000", "星期"},
};
constexpr ClockBlock kTime{kTimeFields, "读取时间按钮", "保存时间按钮", 0};
constexpr ClockBlock kDate{kDateFields, "读取日期按钮", "保存日期按钮", 4};

constexpr RegisterChannel kDataLoggerChannels[] = {{"09A21102", "09A21103"}};

// The window shows the fields itself; the rows only name the registers.
constexpr RegisterRow clockRegister(std::uint32_t address) {
    return {.valueLabel = nullptr,
            .address = address,
            .kind = ValueKind::Word32,
            .read = ReadForm::Sized,
            .ack = AckReply::AsValue,
            .tag = 1};
}

constexpr RegisterRow kDataLoggerRegisters[] = {clockRegister(kTime.address),
                                                clockRegister(kDate.address)};

const ClockBlock& blockAt(std::uint32_t address) {
    return address == kTime.address ? kTime : kDate;
}

const RegisterRow& registerOf(const ClockBlock& block) {
    return block.address == kTime.address ? kDataLoggerRegisters[0] : kDataLoggerRegisters[1];
}

QGridLayout* clockGrid(QGroupBox* group, const char* title, const char* caption,
                       const ClockBlock& block, int firstLine) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    grid->addWidget(makeLabel(title, caption), firstLine + 1, 0);
    int column = 1;
    for (const ClockField& field : block.fields) {
        grid->addWidget(makeLabel(field.head, field.headCaption), firstLine, column);
        grid->addWidget(makeLabel(field.current, "*"), firstLine + 1, column);
        grid->addWidget(makeEdit(field.editor), firstLine + 2, column);
        ++column;
    }
    grid->addWidget(makeButton(block.readButton, "Read"), firstLine + 1, 5);
    grid->addWidget(makeButton(block.saveButton, "Save"), firstLine + 2, 5);
    return grid;
}

}  // namespace

DataLoggerWindow::DataLoggerWindow(MainContext& main, QWidget* parent)
    : QWidget(parent), main_(main) {
    setWindowTitle(QStringLiteral("数据记录器设置"));
    auto* group = makeGroup("分组框", "内部时钟校准");
    new QGridLayout(group);
    clockGrid(group, "标签1", "时间", kTime, 0);
    clockGrid(group, "标签5", "日期", kDate, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    controls_ = std::make_unique<ControlIndex>(this);
    engine_ = std::make_unique<RegisterEngine>(main, *controls_, kDataLoggerChannels,
                                               kDataLoggerRegisters);
    engine_->setReplyHook(
        [this](const RegisterRow& row, const CanFrame& frame) { onReply(row, frame); });
    for (const ClockBlock* block : {&kTime, &kDate}) {
        for (const ClockField& field : block->fields)
            setInputHint(controls_->widget(QString::fromUtf8(field.editor)),
                         {.low = double(field.low), .high = double(field.high)},
                         displayLanguage(main.controls()));
        connect(controls_->get<QPushButton>(block->readButton), &QPushButton::clicked, this,
                [this, block] { read(*block); });
        connect(controls_->get<QPushButton>(block->saveButton), &QPushButton::clicked, this,
                [this, block] { save(*block); });
    }
}

DataLoggerWindow::~DataLoggerWindow() = default;

void DataLoggerWindow::showWait(const ClockBlock& block) {
    for (const ClockField& field : block.fields)
        controls_->get<QLabel>(field.current)->setText(WaitText);
}

void DataLoggerWindow::read(const ClockBlock& block) {
    showWait(block);
    engine_->read(registerOf(block));
}

// Every field must be a whole number within the clock's range; one byte each, in the
// register's byte order.
void DataLoggerWindow::save(const ClockBlock& block) {
    QString bytes[4] = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"),
                        QStringLiteral("00")};
    for (const ClockField& field : block.fields) {
        const QString text = controls_->get<QLineEdit>(field.editor)->text();
        const std::optional<qint64> value =
            isUnsignedInteger(text) ? integerInRange(text, field.low, field.high) : std::nullopt;
        if (!value) {
            main_.errors().raise(refusalDetail(controls_->get<QLabel>(field.head)->text(),
                                               controls_->widget(QString::fromUtf8(field.editor)),
                                               displayLanguage(main_.controls())));
            return;
        }
        bytes[field.byte] = hex2(*value);
    }
    showWait(block);
    engine_->write(registerOf(block), bytes[0] + bytes[1] + bytes[2] + bytes[3]);
}

void DataLoggerWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
}

void DataLoggerWindow::onReply(const RegisterRow& row, const CanFrame& frame) {
    const bool acknowledgement = classifyReply(frame.word1).acknowledgement;
    for (const ClockField& field : blockAt(row.address).fields) {
        controls_->get<QLabel>(field.current)
            ->setText(acknowledgement
                          ? QStringLiteral("Done")
                          : QString::number(hexToInt(frame.word2.sliced(2 * field.byte, 2))));
    }
}

void installDataLoggerWindow(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::DataLogger, [&main] { return new DataLoggerWindow(main); });
    main.router().setDecoder(DecoderSlot::DataLogger, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<DataLoggerWindow*>(windows.find(WindowId::DataLogger)))
            window->decode(frame);
    });
}

}  // namespace bms
