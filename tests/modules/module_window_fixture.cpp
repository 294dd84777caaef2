/*
 * Puts a real main window on a recorded serial link and gives module-window tests short verbs over
 * it: open and close windows through the window registry, reach their controls by name, type and
 * click, feed received lines to the gateway, and drain what was sent and whether an error was
 * raised. Sent lines pile up in link.serial and the error flag stays set until takeSent and
 * takeError clear them, so each check sees only what happened since the one before.
 */
#include "modules/module_window_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

namespace bms::test {

ModuleWindowTest::ModuleWindowTest() {
    useSerialLink();
    markConnected();
    control<QLineEdit>("BMC编号编辑框")->setText(QStringLiteral("1"));
}

QWidget* ModuleWindowTest::open(WindowId id) {
    return window.windows().open(id);
}

void ModuleWindowTest::closeWindow(WindowId id) {
    if (QWidget* module = window.windows().find(id)) {
        module->close();
        delete module;
    }
}

QString ModuleWindowTest::partText(WindowId id, const char* name) {
    return controlText(*window.windows().controls(id), name);
}

void ModuleWindowTest::click(WindowId id, const char* button) {
    part<QAbstractButton>(id, button)->click();
}

void ModuleWindowTest::type(WindowId id, const char* edit, const QString& text) {
    part<QLineEdit>(id, edit)->setText(text);
}

// Builds a type-7 line as the link would deliver it, e.g. receive("09A21050", "01000000",
// "000003E8") dispatches "T,00000001,7,09A21050,01000000,000003E8,\r\n".
void ModuleWindowTest::receive(const char* id, const char* word1, const char* word2) {
    window.gateway().dispatchLine(QByteArray("T,00000001,7,") + id + ',' + word1 + ',' + word2 +
                                  ",\r\n");
}

QStringList ModuleWindowTest::takeSent() {
    QStringList frames;
    for (const QByteArray& line : link.serial) {
        // "T,00000001,6,ID,W1,W2,\r\n"
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Only type-6 lines with at least six fields count; every other line is dropped by the
        // clear below.
        if (fields.size() >= 6 && fields[2] == "6")
            frames.append(QString::fromLatin1(fields[3] + ',' + fields[4] + ',' + fields[5]));
    }
    link.serial.clear();
    return frames;
}

bool ModuleWindowTest::takeError() {
    const bool raised = window.errors().isRaised();
    window.errors().clear();
    return raised;
}

void ModuleWindowTest::useEnglish(bool english) {
    control<QRadioButton>(english ? "英文单选框" : "简体中文单选框")->click();
}

void ModuleWindowTest::expectToolTips(std::span<const ToolTipCase> cases) {
    for (const ToolTipCase& c : cases) open(c.window);
    // Chinese, English, then Chinese again, so switching back is checked too.
    for (const bool english : {false, true, false}) {
        useEnglish(english);
        for (const ToolTipCase& c : cases)
            EXPECT_EQ(part<QWidget>(c.window, c.editor)->toolTip(),
                      QString::fromUtf8(english ? c.english : c.chinese))
                << c.editor;
    }
}

}  // namespace bms::test
