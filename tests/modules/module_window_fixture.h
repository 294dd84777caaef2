#pragma once

// A real main window on a recorded serial link, with a module window open: what its buttons
// send, and frames received as the BMC would deliver them.

#include <QStringList>

#include <ostream>
#include <span>

#include "controls/window_registry.h"
#include "support/main_window_fixture.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bms::test {

class ModuleWindowTest : public MainWindowTest {
protected:
    ModuleWindowTest();

    QWidget* open(WindowId id);
    void closeWindow(WindowId id);

    template <class T>
    T* part(WindowId id, const char* name) {
        const ControlIndex* controls = window.windows().controls(id);
        if (!controls) ADD_FAILURE() << "window not open";
        return controls->get<T>(name);
    }
    QString partText(WindowId id, const char* name);
    void click(WindowId id, const char* button);
    void type(WindowId id, const char* edit, const QString& text);

    void receive(const char* id, const char* word1, const char* word2);
    // The CAN frames sent since the last call, each as "ID,WORD1,WORD2".
    QStringList takeSent();
    // Whether an error was raised since the last call.
    bool takeError();

    void useEnglish(bool english);
    // What an editor's tool tip says in each language.
    struct ToolTipCase {
        WindowId window;
        const char* editor;
        const char* chinese;
        const char* english;
    };
    // Opens the windows of the cases, then checks every tool tip after each language switch.
    void expectToolTips(std::span<const ToolTipCase> cases);
};

}  // namespace bms::test
