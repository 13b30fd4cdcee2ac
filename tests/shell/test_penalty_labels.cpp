/*
 * Checks the penalty caption table and the drawn landing strip against fixed expectations. The
 * table must give each index once, and the strip is painted into an image whose pixels are then
 * read back.
 */
#include "shell/PenaltyLabels.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

using namespace orvane;

TEST(PenaltyLabels, EveryAllowanceIsShownOnce)
{
    QSet<int> seen;
    for (const PenaltyField& f : penaltyFields()) {
        EXPECT_FALSE(seen.contains(f.index)) << f.index;
        seen.insert(f.index);
    }
    // Size 82 together with the loop over 0 to 81 leaves no room for a gap or a stray index.
    EXPECT_EQ(seen.size(), 82);
    for (int i = 0; i < 82; ++i)
        EXPECT_TRUE(seen.contains(i)) << i;
    // The captions the judges know.
    const auto caption = [](int index) {
        for (const PenaltyField& f : penaltyFields())
            if (f.index == index)
                return f.caption;
        return QString();
    };
    EXPECT_EQ(caption(28), QStringLiteral("- Correct photo or target within 5 mm of   correct position "));
    EXPECT_EQ(caption(31), QStringLiteral("- Incorrect photo, target or position"));
    EXPECT_EQ(caption(35), QStringLiteral("- Incorrect"));
}

TEST(PenaltyLabels, StripHasItsZeroLineAtTwentyFiveOfSeventyMetres)
{
    QImage image(700, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before any pixel is read.
        QPainter p(&image);
        DrawLandingStrip(p, QRectF(0, 0, 700, 100));
    }
    // 70 m over 700 pixels: the zero line (red) at x = 250, box edges black
    // at -20 m (x = 50) and +45 m (the right edge).
    EXPECT_EQ(image.pixelColor(250, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(250, 95), QColor(Qt::red));
    // x = 120 is -13 m, inside the box, which stays unfilled.
    EXPECT_EQ(image.pixelColor(120, 40), QColor(Qt::white));
}
