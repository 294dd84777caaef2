#pragma once

// The frame monitor's page "寄存器读写": the register frame composer, its log, and the
// decoder that explains answers arriving on the identifier typed into the answer box.

#include <QWidget>

#include <cstdint>
#include <optional>

#include "core/register_composer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace bms {

class ControlIndex;
class Gateway;
class LogBox;
struct CanFrame;

class RegisterComposerPage : public QWidget {
    Q_OBJECT
public:
    // `main` is the main window, whose language the log lines follow.
    RegisterComposerPage(const ControlIndex& main, Gateway& gateway, QWidget* parent = nullptr);

    // Called with every received frame; frames on other identifiers are ignored.
    void decodeRegisterAnswer(const CanFrame& frame);

private:
    QWidget* buildSendGroup();
    QWidget* buildReceiveGroup();
    RegisterRequestInput input() const;
    void composeAndSend();
    void onLengthSelected(int index);

    const ControlIndex& main_;
    Gateway& gateway_;
    QLineEdit* sendId_;
    QComboBox* operation_;
    QComboBox* length_;
    QComboBox* group_;
    QLineEdit* startAddress_;
    QRadioButton* hexAddress_;
    QLineEdit* value_;
    QRadioButton* hexValue_;
    QRadioButton* signedValue_;
    QRadioButton* unsignedValue_;
    QRadioButton* floatValue_;
    LogBox* log_;
    QLineEdit* answerIdBox_;
    QLabel* answerCommand_;
    QLabel* answerFloat_;
    std::optional<std::uint32_t> answerId_;  // what the answer box names, kept up to date
};

}  // namespace bms
