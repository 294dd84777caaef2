// Control colours: the colour word is read back at once, and the palette that paints it
// follows before the control is next painted, with the last colour set.

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "controls/colours.h"

namespace bms {
namespace {

QColor paletteColour(const QWidget& control, QPalette::ColorRole role) {
    return control.palette().color(role);
}

TEST(ColoursTest, PaletteFollowsTheLastColourOnceEventsRun) {
    QLabel label;
    for (int i = 0; i < 5; ++i) {  // a blink per frame, many frames before the next paint
        setBackground(&label, colour::White);
        setBackground(&label, colour::LightGrey);
        setTextColour(&label, colour::Red);
        EXPECT_EQ(colourOf(&label, ColourRole::Background), colour::LightGrey);
    }
    setBackground(&label, colour::Green);
    EXPECT_EQ(colourOf(&label, ColourRole::Background), colour::Green);
    QCoreApplication::processEvents();
    EXPECT_EQ(paletteColour(label, QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(paletteColour(label, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label.autoFillBackground());

    // Back to a colour the palette already had before the pass: still applied.
    setBackground(&label, colour::White);
    setBackground(&label, colour::Green);
    QCoreApplication::processEvents();
    EXPECT_EQ(paletteColour(label, QPalette::Window), QColor(0, 255, 0));
}

TEST(ColoursTest, AControlGoneBeforeThePassIsSkipped) {
    auto* label = new QLabel;
    setFill(label, colour::Cyan);
    delete label;
    QLabel other;
    setFill(&other, colour::Yellow);
    QCoreApplication::processEvents();
    EXPECT_EQ(paletteColour(other, QPalette::Window), QColor(255, 255, 0));
}

// The colour words are kept beside the controls: a control made where a destroyed one was
// starts without any.
TEST(ColoursTest, AControlAtTheAddressOfADestroyedOneHasNoColour) {
    alignas(QLabel) std::byte storage[sizeof(QLabel)];
    auto* first = new (storage) QLabel;
    setBackground(first, colour::Red);
    setFill(first, colour::Cyan);
    first->~QLabel();
    auto* second = new (storage) QLabel;
    EXPECT_EQ(colourOf(second, ColourRole::Background), std::nullopt);
    EXPECT_EQ(colourOf(second, ColourRole::Fill), std::nullopt);
    setTextColour(second, colour::Green);
    QCoreApplication::processEvents();
    EXPECT_EQ(paletteColour(*second, QPalette::WindowText), QColor(0, 255, 0));
    second->~QLabel();
}

}  // namespace
}  // namespace bms
