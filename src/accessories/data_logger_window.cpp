/*
 * Shows and sets the data logger's clock through a RegisterEngine on one request/answer channel
 * pair. The time and the date are each one register, and each field has its own row so that it
 * gets its own label and wait. Only the first row of a register sends frames; awaitOtherFields
 * puts that register's other labels into waiting by hand. The reply hook then writes each field's
 * byte from word 2 into its label. Saving checks every field, packs the fields into one four-byte
 * word and writes it through the first row.
 */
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
#include "core/request_tracker.h"
#include "modules/register_engine.h"

namespace bms {
namespace {

using data_logger::ClockBlock;
using data_logger::ClockField;

// The byte numbers place second, minute and hour at bytes 0, 1 and 2, which are the first, second
// and third pairs of hex digits in word 2. Byte 3 of the time register is never set and is sent as
// "00".
constexpr ClockField kTimeFields[] = {
    {"当前时标签", "时输入编辑框", 2, 0, 23, "标签9", "时"},
    {"当前分标签", "分输入编辑框", 1, 0, 59, "标签10", "分"},
    {"当前秒标签", "秒输入编辑框", 0, 0, 59, "标签11", "秒"},
};
// The year, month, day and weekday take bytes 3, 2, 1 and 0. The month and day start at 1, the
// others at 0.
constexpr ClockField kDateFields[] = {
    {"当前年标签", "年输入编辑框", 3, 0, 99, "标签12", "年"},
    {"当前月标签", "月输入编辑框", 2, 1, 12, "标签13", "月"},
    {"当前日标签", "日输入编辑框", 1, 1, 31, "标签14", "日"},
    {"当前星期标签", "星期输入编辑框", 0, 0, 7, "标签1000000", "星期"},
};
// The time register is at address 0 and the date register at address 4. rowsOf tells the blocks
// apart by this address.
constexpr ClockBlock kTime{kTimeFields, "读取时间按钮", "保存时间按钮", 0};
constexpr ClockBlock kDate{kDateFields, "读取日期按钮", "保存日期按钮", 4};

constexpr RegisterChannel kDataLoggerChannels[] = {{"09A21102", "09A21103"}};

// One row per field: the fields of a register share its frames, and each label waits for their
// answer under the shared deadline. The window shows the values itself.
constexpr RegisterRow clockField(const ClockField& field, std::uint32_t address) {
    return {.valueLabel = field.current,
            .address = address,
            .kind = ValueKind::Word32,
            .read = ReadForm::Sized,
            .tag = 1};
}

// The order matters: the three time rows come first and the four date rows last, each block
// starting with its first field, because rowsOf slices this array by those counts.
constexpr RegisterRow kDataLoggerRegisters[] = {
    clockField(kTimeFields[0], kTime.address), clockField(kTimeFields[1], kTime.address),
    clockField(kTimeFields[2], kTime.address), clockField(kDateFields[0], kDate.address),
    clockField(kDateFields[1], kDate.address), clockField(kDateFields[2], kDate.address),
    clockField(kDateFields[3], kDate.address),
};

// The rows of a register's fields, its first field's row first: that row sends the frames.
std::span<const RegisterRow> rowsOf(const ClockBlock& block) {
    const std::span<const RegisterRow> rows(kDataLoggerRegisters);
    return block.address == kTime.address ? rows.first(std::size(kTimeFields))
                                          : rows.last(std::size(kDateFields));
}

// Finds the field by its value label's name. Every row is built from a field, so the fatal branch
// is never reached for these rows.
const ClockField& fieldOf(const RegisterRow& row) {
    for (const ClockBlock* block : {&kTime, &kDate})
        for (const ClockField& field : block->fields)
            if (QLatin1StringView(field.current) == QLatin1StringView(row.valueLabel)) return field;
    qFatal("no clock field shows %s", row.valueLabel);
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
    // The grid must be installed before clockGrid runs, because clockGrid takes it from the
    // group's layout by static_cast.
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
    // The lambdas capture pointers to the constant blocks, so the pointers stay valid for the
    // window's whole life.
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

// The fields after the first wait for the answer to the first field's frame.
void DataLoggerWindow::awaitOtherFields(const ClockBlock& block) {
    // subspan(1) skips the row whose frame the engine sends itself.
    for (const RegisterRow& row : rowsOf(block).subspan(1)) {
        QLabel* label = engine_->label(row);
        main_.requests().startRead(label);
        label->setText(WaitText);
    }
}

void DataLoggerWindow::read(const ClockBlock& block) {
    engine_->read(rowsOf(block).front());
    awaitOtherFields(block);
}

// Every field must be a whole number within the clock's range; one byte each, in the
// register's byte order. The record of the write names each field with its value.
void DataLoggerWindow::save(const ClockBlock& block) {
    // Bytes that no field sets stay "00".
    QString bytes[4] = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"),
                        QStringLiteral("00")};
    QStringList values;
    for (const ClockField& field : block.fields) {
        const QString text = controls_->get<QLineEdit>(field.editor)->text();
        // isUnsignedInteger rejects a leading "-", which integerInRange alone would accept. The
        // first bad field raises an error naming its head label, and nothing is sent.
        const std::optional<qint64> value =
            isUnsignedInteger(text) ? integerInRange(text, field.low, field.high) : std::nullopt;
        if (!value) {
            main_.errors().raise(refusalDetail(controls_->get<QLabel>(field.head)->text(),
                                               controls_->widget(QString::fromUtf8(field.editor)),
                                               displayLanguage(main_.controls())));
            return;
        }
        bytes[field.byte] = hex2(*value);
        values.append(controls_->get<QLabel>(field.head)->text() + u' ' + QString::number(*value));
    }
    // For example, 12:34:56 packs as bytes[0]=38, bytes[1]=22 and bytes[2]=0C, giving "38220C00".
    engine_->write(rowsOf(block).front(), bytes[0] + bytes[1] + bytes[2] + bytes[3],
                   values.join(QStringLiteral(", ")));
    awaitOtherFields(block);
}

void DataLoggerWindow::decode(const CanFrame& frame) {
    engine_->decode(frame);
}

// A value reply: the field's byte in plain decimal. Acknowledgements show "Done" through the
// engine.
void DataLoggerWindow::onReply(const RegisterRow& row, const CanFrame& frame) {
    // Takes the field's two hex digits at offset 2×byte. For example, in "38220C00" the minute
    // (byte 1) is "22", which shows as 34.
    engine_->label(row)->setText(
        QString::number(hexToInt(frame.word2.sliced(2 * fieldOf(row).byte, 2))));
}

void installDataLoggerWindow(MainContext& main) {
    WindowRegistry& windows = main.windows();
    windows.setFactory(WindowId::DataLogger, [&main] { return new DataLoggerWindow(main); });
    // Frames reach the window only while it exists; otherwise find yields nothing and the frame is
    // dropped.
    main.router().setDecoder(DecoderSlot::DataLogger, [&windows](const CanFrame& frame) {
        if (auto* window = qobject_cast<DataLoggerWindow*>(windows.find(WindowId::DataLogger)))
            window->decode(frame);
    });
}

}  // namespace bms
