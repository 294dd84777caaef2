#pragma once

// DataLoggerWindow: the data logger's real-time clock. The time (hour, minute, second) and the
// date (year, month, day, weekday) are each one four-byte register, one byte per field.

#include <QWidget>

#include <memory>
#include <span>

namespace bms {

class ControlIndex;
class MainContext;
class RegisterEngine;
struct CanFrame;
struct RegisterRow;

namespace data_logger {

// One field of a clock register: its byte in word 2 (0 = frame byte 4), its labels and its
// allowed range.
struct ClockField {
    const char* current;
    const char* editor;
    int byte;
    int low;
    int high;
    const char* head;  // the column's head label, and its caption
    const char* headCaption;
};

struct ClockBlock {
    std::span<const ClockField> fields;
    const char* readButton;
    const char* saveButton;
    std::uint32_t address;
};

}  // namespace data_logger

class DataLoggerWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataLoggerWindow(MainContext& main, QWidget* parent = nullptr);
    ~DataLoggerWindow() override;

    void decode(const CanFrame& frame);

private:
    void read(const data_logger::ClockBlock& block);
    void save(const data_logger::ClockBlock& block);
    void onReply(const RegisterRow& row, const CanFrame& frame);
    void awaitOtherFields(const data_logger::ClockBlock& block);

    MainContext& main_;
    std::unique_ptr<ControlIndex> controls_;
    std::unique_ptr<RegisterEngine> engine_;
};

void installDataLoggerWindow(MainContext& main);

}  // namespace bms
