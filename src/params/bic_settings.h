#pragma once

// Page "每个BIC": the settings each BIC keeps, reached through the BMC. The firmware version
// and the address go to address byte 00; the counts and channel masks go to the BIC named in
// `指定BIC地址编辑框` while `指定BIC地址选择框` is ticked, otherwise to 00. The identifiers are
// built when a button is pressed, so these requests are not parameter rows.
//
// An answer counts only when it comes from the board asked (a request to 00 accepts any
// board), and a refusal shows "Error" with the error notice. A saved count or mask is read back
// from the board written, as the parameter rows are. A mask is saved only to the board whose
// masks the state boxes show, read in this window since the target last changed: after any
// change of the target, even back to the board read before, the masks must be read again, so
// that no mask is built from write boxes the engineer has not seen beside what that board
// reported. The copy buttons put the read states into the write boxes.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

#include "core/can_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace bms {

class MainContext;
class ReadBackQueue;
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
        // The target of the last read sent since the target last changed; empty: none.
        QByteArray askedFor;
        // The target whose mask the state boxes show, read since the target last changed.
        QByteArray readFrom;
    };

    // How a saved count or mask is read back: from the board written, looking for the value
    // field sent.
    struct ReadBackPlan {
        QByteArray target;
        const char* readCode;
        QString expected;
        Mask* mask;  // nullptr for a count
    };

    // The register-access identifier for the chosen BIC; none, with the error raised, when
    // the address box is ticked and its text is not an address.
    std::optional<QByteArray> target();
    void readRegister(const BicRegisterRow& row);
    void saveRegister(const BicRegisterRow& row);
    void readMask(Mask& mask);
    void saveMask(Mask& mask);
    void forgetMaskReads();
    void readBack(QLabel* shown, const ReadBackPlan& plan);
    void showRegisterAnswer(const CanFrame& frame);
    void showMask(const Mask& mask, QLatin1StringView field);
    void copyStates(const Mask& mask);
    // A write when `valueSent` is given, a read otherwise.
    void send(QByteArrayView id, QByteArrayView word1, QByteArrayView word2, QLabel* waiting,
              const std::optional<QString>& valueSent = std::nullopt);
    // Whether an answer on `id` may fill `shown`: from the board its request asked, or any
    // board for a request to 00.
    bool fromBoardAsked(QLabel* shown, QLatin1StringView id) const;
    void showRefusal(QLabel* shown);
    void showAnswer(QLabel* shown, const QString& text);
    QLabel* label(const char* name) const;

    MainContext& window_;
    QCheckBox* addressed_;
    QLineEdit* address_;
    Mask voltage_;
    Mask temperature_;
    QHash<const QLabel*, QByteArray> askedBoard_;       // the address byte of each label's request
    QHash<const QLabel*, ReadBackPlan> readBackPlans_;  // of each label's last write
    ReadBackQueue* readBacks_;
    QSet<const QLineEdit*> edited_;  // count boxes the engineer typed into since their save
};

}  // namespace bms
