/*
 * Grabs the rendered pixels to check that BackedLabel darkens the picture only inside its
 * backingRect() and paints no backing when it has no text.
 */
#include "platform/ui/BackedLabel.h"
#include "platform/ui/Palette.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// A label over a white picture: its text stands on the dark backing, and only there.

namespace {

class BackedLabelOnWhite : public ::testing::Test {
protected:
    // White text on a transparent label over an auto-filled white widget means any pixel that is
    // not white comes from the backing.
    BackedLabelOnWhite()
    {
        picture.setGeometry(0, 0, 200, 60);
        picture.setAutoFillBackground(true);
        QPalette white = picture.palette();
        white.setColor(QPalette::Window, Qt::white);
        picture.setPalette(white);
        label = new ui::BackedLabel(&picture);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(10, 10, 180, 30);
    }

    QColor seenAt(QPoint labelPoint)
    {
        // The grab covers the whole picture, so label coordinates are mapped into the picture
        // first.
        return picture.grab().toImage().pixelColor(label->mapToParent(labelPoint));
    }

    QWidget picture;
    ui::BackedLabel *label = nullptr;
};

TEST_F(BackedLabelOnWhite, TheTextStandsOnADarkenedPatchOfThePicture)
{
    label->setText(QStringLiteral("0:00"));
    const QRectF backing = label->backingRect();
    ASSERT_FALSE(backing.isEmpty());
    // The sample is taken 2 pixels inside the backing's left edge at half its height.
    const QColor besideText = seenAt(QPoint(int(backing.left()) + 2, int(backing.center().y())));
    // The expectation treats the backing as black at overPicture()'s alpha over white, so red =
    // 255 × (1 − alpha); an alpha of 0.5 gives about 127, with 3 allowed either way.
    EXPECT_NEAR(besideText.red(), 255 * (1 - ui::palette::overPicture().alphaF()), 3);
    EXPECT_EQ(seenAt(QPoint(0, 0)), QColor(Qt::white)) << "darkened beyond the text";
}

TEST_F(BackedLabelOnWhite, WithoutTextNothingIsDarkened)
{
    label->setText(QString());
    EXPECT_TRUE(label->backingRect().isEmpty());
    EXPECT_EQ(seenAt(label->rect().center()), QColor(Qt::white));
}

} // namespace
