/*
 * Decides, for every control of a window that shows text, whether that text fits the place the
 * style draws it in and whether the control lies inside each ancestor up to the window.
 * findClippedControls walks all descendants, brings their tab and stack pages to the front, lets
 * pending layout run and skips what is not visible. textClipped then measures the text and
 * outsideParent the position. Text is measured per class, each in the control's own font: against
 * a label's contents rectangle, the style's contents rectangle of a push button, check box or
 * radio button, or a combo box's edit field. A group box is judged by where the style puts its
 * title.
 */
#include "hidpi/clipping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>

#include <optional>

#include "hidpi/form_pages.h"

namespace bms::test {
namespace {

// The style option a control paints with; Qt keeps initStyleOption protected.
template <class Widget, class Option>
Option styleOption(const Widget* widget) {
    // Access is never instantiated; it only makes the protected initStyleOption nameable, and the
    // member pointer it yields belongs to Widget, so it can be called on the real widget.
    struct Access : Widget {
        using Widget::initStyleOption;
    };
    Option option;
    (widget->*(&Access::initStyleOption))(&option);
    return option;
}

// Where a control draws its text, and the text's size in the control's font.
struct TextPlacement {
    QRect area;
    QSize text;
};

// QFontMetrics::size counts every line of text with newlines, so such text gets the height of all
// its lines; Qt::TextShowMnemonic keeps an ampersand from adding width.
QSize textSize(const QWidget* control, const QString& text, int flags = 0) {
    return control->fontMetrics().size(flags, text);
}

std::optional<TextPlacement> labelText(const QLabel* label) {
    const int margin = label->margin();
    QRect area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
        // A wrapped label fits when its width gives the height the wrapped text needs.
        const int needed = label->heightForWidth(label->width());
        return TextPlacement{area, QSize(area.width(), needed - (label->height() - area.height()))};
    }
    int indent = label->indent();
    // A negative indent on a framed label stands for half the width of 'x'; without a frame it
    // means none, and the indent is taken off the width once.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance('x') / 2;
    if (indent > 0) area.setWidth(area.width() - indent);
    return TextPlacement{area, textSize(label, label->text())};
}

QSize buttonTextSize(const QAbstractButton* button) {
    QSize size = textSize(button, button->text(), Qt::TextShowMnemonic);
    // An icon adds its width plus 4 pixels of spacing; the height stays the text's.
    if (!button->icon().isNull()) size.rwidth() += button->iconSize().width() + 4;
    return size;
}

// Any other button kind gives no placement, so its text is not measured.
std::optional<TextPlacement> buttonText(const QAbstractButton* button) {
    const QStyle* style = button->style();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        const auto option = styleOption<QPushButton, QStyleOptionButton>(push);
        return TextPlacement{style->subElementRect(QStyle::SE_PushButtonContents, &option, push),
                             buttonTextSize(button)};
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(button)) {
        const auto option = styleOption<QCheckBox, QStyleOptionButton>(check);
        return TextPlacement{style->subElementRect(QStyle::SE_CheckBoxContents, &option, check),
                             buttonTextSize(button)};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(button)) {
        const auto option = styleOption<QRadioButton, QStyleOptionButton>(radio);
        return TextPlacement{style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio),
                             buttonTextSize(button)};
    }
    return std::nullopt;
}

std::optional<TextPlacement> comboText(const QComboBox* combo) {
    const auto option = styleOption<QComboBox, QStyleOptionComboBox>(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    QSize text = textSize(combo, combo->currentText());
    if (!option.currentIcon.isNull()) text.rwidth() += option.iconSize.width() + 4;
    return TextPlacement{field, text};
}

// A group box's title is placed by the style at its own size: it is clipped when that place
// leaves the box.
std::optional<QString> groupTitleClipped(const QGroupBox* box) {
    const auto option = styleOption<QGroupBox, QStyleOptionGroupBox>(box);
    QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // A checkable box draws its check box beside the title, so both together must lie inside the
    // box.
    if (box->isCheckable())
        title |= box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxCheckBox, box);
    if (box->rect().contains(title)) return std::nullopt;
    return QStringLiteral("title \"%1\" needs %2x%3 at (%4,%5) in a %6x%7 box")
        .arg(box->title())
        .arg(title.width())
        .arg(title.height())
        .arg(title.x())
        .arg(title.y())
        .arg(box->width())
        .arg(box->height());
}

std::optional<TextPlacement> textPlacement(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return labelText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return buttonText(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return comboText(combo);
    return std::nullopt;
}

QString shownText(const QWidget* control) {
    // Group boxes come first because their title is what they show; any other class gives an empty
    // string, which makes findClippedControls skip the control.
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return {};
}

std::optional<QString> textClipped(const QWidget* control) {
    // A group box gets no TextPlacement: its title is judged only by whether the style's rectangle
    // for it stays inside the box.
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) return groupTitleClipped(box);
    const std::optional<TextPlacement> placement = textPlacement(control);
    if (!placement) return std::nullopt;
    // Text fits when both its width and height are at most the area's; equal sizes count as
    // fitting.
    if (placement->text.width() <= placement->area.width() &&
        placement->text.height() <= placement->area.height())
        return std::nullopt;
    return QStringLiteral("text \"%1\" needs %2x%3, has %4x%5")
        .arg(shownText(control))
        .arg(placement->text.width())
        .arg(placement->text.height())
        .arg(placement->area.width())
        .arg(placement->area.height());
}

bool scrolledContent(const QWidget* widget) {
    // True only for the widget a scroll area shows through its viewport, which Qt names
    // qt_scrollarea_viewport. The walk in outsideParent stops there, so content larger than the
    // viewport is never reported.
    const QWidget* viewport = widget->parentWidget();
    return viewport && qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) &&
           viewport->objectName() == QLatin1StringView("qt_scrollarea_viewport");
}

// The first ancestor, up to the window, that does not show all of the control.
std::optional<QString> outsideParent(const QWidget* control, const QWidget* window) {
    // The rectangle keeps the control's full size and is moved into each ancestor's coordinates in
    // turn by adding the position of the widget below it. For example, a button moved to x 490 in
    // a 500-wide window becomes (490,0) at its own width, which the window does not contain, so it
    // is reported against the window.
    QRect rect = control->rect();
    for (const QWidget* widget = control; widget != window && !scrolledContent(widget);
         widget = widget->parentWidget()) {
        const QWidget* parent = widget->parentWidget();
        rect.translate(widget->pos());
        if (!parent->rect().contains(rect))
            return QStringLiteral("lies at (%1,%2) %3x%4 outside %5 (%6x%7)")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(parent->objectName().isEmpty()
                         ? QString::fromLatin1(parent->metaObject()->className())
                         : parent->objectName())
                .arg(parent->width())
                .arg(parent->height());
    }
    return std::nullopt;
}

bool showsText(const QWidget* control) {
    // Other button kinds and widgets are never measured, whatever text they hold.
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QPushButton*>(control) ||
           qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QGroupBox*>(control);
}

QString describe(const QWidget* control) {
    // Offender lines begin with the object name and a space, which the layout test matches to pick
    // out one control's lines.
    const QString name =
        control->objectName().isEmpty() ? QStringLiteral("(unnamed)") : control->objectName();
    return QStringLiteral("%1 (%2)").arg(name,
                                         QLatin1StringView(control->metaObject()->className()));
}

}  // namespace

ClippingReport findClippedControls(QWidget* window) {
    ClippingReport report;
    // Lets pending layouts and resizes take effect before any size is read.
    QApplication::processEvents();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!showsText(control) || shownText(control).isEmpty()) continue;
        // A page brought to the front lays itself out only when events run, so measuring before
        // that would read the geometry it had while hidden.
        if (bringToFront(control, window)) QApplication::processEvents();
        // Hidden in its form (or part of a control, like a combo box's popup): nothing shows.
        if (!control->isVisibleTo(window) || !control->isVisible()) continue;
        // Counted whether or not the control fits, so a caller can tell a clean report from one
        // that measured nothing; one control may add two lines, one for its text and one for its
        // position.
        ++report.checked;
        const std::optional<QString> problem = textClipped(control);
        const std::optional<QString> outside = outsideParent(control, window);
        if (problem) report.offenders.append(describe(control) + QStringLiteral(": ") + *problem);
        if (outside) report.offenders.append(describe(control) + QStringLiteral(": ") + *outside);
    }
    return report;
}

}  // namespace bms::test
