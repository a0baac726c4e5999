/*
 * Moves text and pictures through the one shared Clipboard() object and checks which formats it
 * then offers. Each test puts its own contents there first, so none depends on what an earlier one
 * left.
 */
#include "vcl/clipbrd.h"
#include "vcl/private/widgets.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace {

TEST(Clipboard, TextRoundTripKeepsAnsiCharacters) {
    std::string text = "caf\xe9\r\nsecond line \x80"; // e acute and the euro sign
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_EQ(Clipboard()->AsText(), text);
}

TEST(Clipboard, BitmapRoundTripKeepsSizeAndPixels) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The last pixel of 60 by 40, with three unequal channels, reveals a shifted, cropped or
    // channel-swapped copy.
    image.setPixelColor(59, 39, QColor(10, 200, 30));
    TPicture picture;
    SetImageOf(picture.Bitmap(), image);

    Clipboard()->Assign(picture);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_DIB));

    TPicture back;
    Clipboard()->AssignTo(back);
    // Asserted, since the pixel reads below need these dimensions.
    ASSERT_EQ(back.Width(), 60);
    ASSERT_EQ(back.Height(), 40);
    EXPECT_EQ(ImageOf(back.Bitmap()).pixelColor(59, 39), QColor(10, 200, 30));
    EXPECT_EQ(ImageOf(back.Bitmap()).pixelColor(0, 0), QColor(Qt::white));
}

TEST(Clipboard, NoBitmapToTakeIsAnError) {
    // Text replaces any picture left on the clipboard, so AssignTo finds no bitmap.
    Clipboard()->SetAsText("only text");
    TBitmap bitmap;
    EXPECT_THROW(Clipboard()->AssignTo(bitmap), EInvalidGraphic);
    EXPECT_TRUE(bitmap.Empty());
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
}

} // namespace
