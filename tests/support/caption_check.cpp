/*
 * Collects every text a window's widgets show, tool tips included, each tagged with the widget's
 * object name or with its class and nearest named ancestor. findChineseCaptions runs shownCaptions
 * over a window and tests each text with hasChineseCharacter. It then sorts the hits into
 * offenders and excused captions by matching the window and control names against the fixed
 * exception table. captionExceptions reads the same table by window and by whether a text comes
 * from a device. everyCheckedWindow lists the main window first and then each catalog window, for
 * tests that run once per window.
 */
#include "support/caption_check.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "controls/window_catalog.h"

namespace bms::test {
namespace {

// The only captions that stay Chinese in English. Reviewed: each is either the name of the
// Chinese language itself or a value as a device sent it.
constexpr CaptionException kExceptions[] = {
    {"MainWindow", "简体中文单选框", false,
     "the choice of Chinese is named in Chinese, so that a reader of Chinese finds it"},
    {"MainWindow", "分组框2", false,
     "the language group's caption \"语言 language\" names the choice in both languages"},
    {"WifiWindow", "WiFi名称值显示标签", true,
     "the network name as the WiFi module holds it, in Chinese where the site named it so"},
};

// The widget's own object name is preferred. An unnamed widget is named by its class, then " in ",
// then the nearest named ancestor below the window, or by its class alone when no such ancestor
// exists.
QString describe(const QWidget* widget, const QWidget* window) {
    if (!widget->objectName().isEmpty()) return widget->objectName();
    QString where = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        if (!parent->objectName().isEmpty())
            return where + QStringLiteral(" in ") + parent->objectName();
    return where;
}

// Headers come first, then each cell's text and tool tip, row by row. Slots without an item are
// skipped.
QStringList tableTexts(const QTableWidget* table) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        if (const QTableWidgetItem* header = table->horizontalHeaderItem(column))
            texts.append(header->text());
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (const QTableWidgetItem* item = table->item(row, column))
                texts.append({item->text(), item->toolTip()});
    return texts;
}

QStringList textsOf(const QWidget* widget) {
    // Every widget gives its tool tip. The casts below are not chained with else, so a widget that
    // matches several of these types gives each type's texts.
    QStringList texts{widget->toolTip()};
    if (const auto* label = qobject_cast<const QLabel*>(widget)) texts.append(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts.append(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) texts.append(group->title());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i) texts.append(tabs->tabText(i));
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i) texts.append(combo->itemText(i));
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        texts.append({edit->text(), edit->placeholderText()});
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        texts.append({box->toPlainText(), box->placeholderText()});
    if (const auto* table = qobject_cast<const QTableWidget*>(widget))
        texts.append(tableTexts(table));
    if (const auto* chart = qobject_cast<const QChartView*>(widget))
        texts.append(chart->chart()->title());
    // Empty strings, such as unset tool tips or placeholders, are removed so that they never
    // become captions.
    texts.removeAll(QString());
    return texts;
}

}  // namespace

QList<ShownCaption> shownCaptions(QWidget* window) {
    QList<ShownCaption> captions{{QStringLiteral("(window title)"), window->windowTitle()}};
    // findChildren searches the whole tree, so hidden and nested widgets are included. The
    // window's own title is recorded first, under "(window title)".
    for (const QWidget* widget : window->findChildren<QWidget*>())
        for (const QString& text : textsOf(widget))
            captions.append({describe(widget, window), text});
    return captions;
}

bool hasChineseCharacter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are CJK symbols and punctuation, CJK extension A, the unified ideographs, the
        // compatibility ideographs, and the half-width and full-width forms. Each QChar is one
        // UTF-16 unit, so ideographs stored as surrogate pairs fall outside these ranges.
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x4DBF) ||
            (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

const char* CheckedWindow::name() const {
    // A window without an id is the main window.
    return id ? windowInfo(*id).name : "MainWindow";
}

std::vector<CheckedWindow> everyCheckedWindow() {
    // The main window goes first, held as an empty id.
    std::vector<CheckedWindow> windows{{std::nullopt}};
    for (const WindowInfo& info : windowCatalog()) windows.push_back({info.id});
    return windows;
}

void PrintTo(const CheckedWindow& window, std::ostream* out) {
    *out << window.name();
}

ChineseCaptions findChineseCaptions(QWidget* window, const char* windowName) {
    ChineseCaptions found;
    for (const ShownCaption& caption : shownCaptions(window)) {
        if (!hasChineseCharacter(caption.text)) continue;
        const CaptionException* excused = nullptr;
        // The loop does not stop at a match, so when several exceptions match, the last one is
        // kept. Because excused is a set, a control that shows several Chinese texts records its
        // exception once.
        for (const CaptionException& exception : kExceptions)
            if (qstrcmp(exception.window, windowName) == 0 &&
                caption.control == QString::fromUtf8(exception.control))
                excused = &exception;
        if (excused)
            found.excused.insert(excused);
        else
            found.offenders.append(caption.control + QStringLiteral(": ") + caption.text);
    }
    return found;
}

QList<const CaptionException*> captionExceptions(const char* windowName, bool fromDevice) {
    QList<const CaptionException*> exceptions;
    // Window names are compared by content with qstrcmp, not by pointer.
    for (const CaptionException& exception : kExceptions)
        if (qstrcmp(exception.window, windowName) == 0 && exception.fromDevice == fromDevice)
            exceptions.append(&exception);
    return exceptions;
}

}  // namespace bms::test
