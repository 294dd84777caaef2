#pragma once

// Page "每个BIC": the settings each BIC keeps, reached through the BMC. The firmware version
// and the address go to address byte 00; the counts and channel masks go to the BIC named in
// `指定BIC地址编辑框` while `指定BIC地址选择框` is ticked, otherwise to 00. The identifiers are
// built when a button is pressed, so these requests are not parameter rows.

#include <QObject>

#include <optional>

#include "core/can_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace bms {

class MainContext;
struct BicRegisterRow;
struct ChannelRow;

class BicSettings : public QObject {
    Q_OBJECT
public:
    explicit BicSettings(MainContext& window);

    // Answers "09A121..", "09A123.." and "09A125..", whatever their last byte.
    void decode(const CanFrame& frame);

private:
    struct Mask {
        const ChannelRow& channels;
        const char* readCode;
        const char* writeCode;
        QLabel* status;
    };

    // The register-access identifier for the chosen BIC; none, with the error raised, when
    // the address box is ticked and its text is not an address.
    std::optional<QByteArray> target();
    void readRegister(const BicRegisterRow& row);
    void saveRegister(const BicRegisterRow& row);
    void readMask(const Mask& mask);
    void saveMask(const Mask& mask);
    void showRegisterAnswer(const CanFrame& frame);
    void showMask(const Mask& mask, QLatin1StringView field);
    void send(QByteArrayView id, QByteArrayView word1, QByteArrayView word2, QLabel* waiting);
    QLabel* label(const char* name) const;

    MainContext& window_;
    QCheckBox* addressed_;
    QLineEdit* address_;
    Mask voltage_;
    Mask temperature_;
};

}  // namespace bms
