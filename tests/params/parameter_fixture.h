#pragma once

// A connected main window for the parameter pages: buttons are pressed by name, the frames
// they send are read back from the serial link, and answers go through the real receive path.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/main_window_fixture.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bms::test {

// One CAN request as the tool writes it to BMC 1.
inline QByteArray requestLine(const char* id, const char* word1, const char* word2) {
    return QByteArray("T,00000001,6,") + id + ',' + word1 + ',' + word2 + ",\r\n";
}

class ParameterPageTest : public MainWindowTest {
protected:
    ParameterPageTest() {
        useSerialLink();
        markConnected();
        control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
    }
    void press(const char* button) { control<QPushButton>(button)->click(); }
    void type(const char* edit, const char* text) {
        control<QLineEdit>(edit)->setText(QString::fromUtf8(text));
    }
    void receive(const QByteArray& id, const QByteArray& word1,
                 const QByteArray& word2 = "FFFFFFFF") {
        dispatch("T,00000001,7," + id + ',' + word1 + ',' + word2 + ",\r\n");
    }
    void dispatch(const QByteArray& line) { window.gateway().dispatchLine(line); }
    // What the last press sent, and forgets it.
    QList<QByteArray> takeSent() { return std::exchange(link.serial, {}); }
    // Types `text`, presses `save` and expects a refusal: the error raised, nothing sent and
    // `value` unchanged.
    void expectRefused(const char* edit, const char* text, const char* save, const char* value) {
        SCOPED_TRACE(testing::Message() << edit << " '" << text << "'");
        const QString before = this->text(value);
        window.errors().clear();
        type(edit, text);
        press(save);
        EXPECT_TRUE(window.errors().isRaised());
        EXPECT_TRUE(takeSent().isEmpty());
        EXPECT_EQ(this->text(value), before);
    }
};

}  // namespace bms::test
