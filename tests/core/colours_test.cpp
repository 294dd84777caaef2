// Control colours: the colour word is read back at once, and the palette that paints it
// follows before the control is next painted, with the last colour set.

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace bms
