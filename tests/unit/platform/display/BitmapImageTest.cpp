#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapImage.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

// A 4 × 2 palette: left half red, right half blue, one translucent green pixel, one empty pixel.
Bitmap palette() {
    Bitmap b(4, 2, 0xffff0000);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) b.set(x, y, 0xff0000ff);
    b.set(0, 1, 0x80008000);  // green at half opacity, premultiplied
    b.set(3, 1, 0x00000000);
    return b;
}

TEST(BitmapImageTest, ATouchReadsThePixelUnderItInThePicturesOwnUnitsAtAnySize) {
    auto stage = Stage::create();
    auto picker = std::make_shared<BitmapImage>(palette());
    picker->setWidth(400);  // shown at 100 units a pixel
    picker->setHeight(200);
    picker->setPosition(100, 50);
    stage->addChild(picker);
    struct Case {
        double stageX, stageY;
        std::optional<std::uint32_t> rgb;
    };
    for (const Case& c : std::vector<Case>{
             {100, 50, 0xff0000},
             {299.9, 149.9, 0xff0000},
             {300, 50, 0x0000ff},
             {150, 200, 0x00ff00},  // straight colour, opacity left out
             {450, 200, 0x000000},
             {99, 50, std::nullopt},
             {500, 50, std::nullopt},
         }) {
        const Point local = picker->globalToLocal({c.stageX, c.stageY});
        EXPECT_EQ(picker->colorAt(local), c.rgb) << c.stageX << ", " << c.stageY;
    }
    EXPECT_EQ(picker->colorAt({std::nan(""), 1}), std::nullopt);
    EXPECT_EQ(BitmapImage(Bitmap()).colorAt({0, 0}), std::nullopt);
}

}  // namespace
}  // namespace gld
