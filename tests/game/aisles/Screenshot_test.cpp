// Pictures of the four aisles mid-play, drawn by the real renderer and kept under
// <build>/screenshots/aisles/ for people to look at; the asserts check that what the child must see
// stands where it should.
#include "AislesFixture.h"

namespace aislestest {
namespace {

using testsupport::rgbAt;

::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
    return testsupport::near(got, want, 16);
}

class AislePictureTest : public AisleScreenshotTest {
  protected:
    // The wanted item of level 6 or 7 picked up and carried to (x, y) on the stage.
    template <class T> void carry(int n, int x, int y) {
        auto level = this->level<T>(n);
        ASSERT_TRUE(level);
        play("press " + in("item" + std::to_string(level->requiredItem())) + "\nmove " + std::to_string(x) +
             " " + std::to_string(y));
    }
};

TEST_F(AislePictureTest, TheCupboardOpenWithTheCardIn) {
    rt::Random::seed(3);
    ASSERT_TRUE(open<Level6Screen>(6));
    seconds(4.2);
    tap("door2");
    tap("door1");
    seconds(0.3);
    auto image = screenshot("level6_open.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 70, 300), 0xffffff)) << "the card in";
    EXPECT_TRUE(near(rgbAt(*image, 870, 250), 0xffb300)) << "the juice, behind the open doors";
    EXPECT_TRUE(near(rgbAt(*image, 540, 400), 0xb5703d)) << "the left door swung open";
}

TEST_F(AislePictureTest, TheCupboardCloseUpWithTheStars) {
    rt::Random::seed(3);
    ASSERT_TRUE(open<Level6Screen>(6));
    seconds(4.2);
    tap("door2");
    tap("door1");
    carry<Level6Screen>(6, 600, 400);
    play("move " + in("character"));
    seconds(2.3);
    auto image = screenshot("level6_closeup.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 640, 200), 0xffffff)) << "the close-up";
    EXPECT_FALSE(near(rgbAt(*image, 70, 300), 0xffffff)) << "the card gone";
}

TEST_F(AislePictureTest, TheShelvesWithAnItemCarried) {
    rt::Random::seed(5);
    ASSERT_TRUE(open<Level7Screen>(7));
    seconds(4.2);
    carry<Level7Screen>(7, 640, 420);
    auto image = screenshot("level7_carry.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 640, 420), 0xf06292)) << "the comb at the pointer";
    EXPECT_TRUE(near(rgbAt(*image, 680, 530), 0xfff8e1)) << "its place on the shelf empty";
}

TEST_F(AislePictureTest, TheBoutiqueWithADressOn) {
    rt::Random::seed(2);
    ASSERT_TRUE(open<Level10Screen>(10));
    seconds(5.1);
    tap("item2");
    seconds(1.2);
    auto image = screenshot("level10_dress.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 375, 450), 0xffb300)) << "the dress on her";
    EXPECT_TRUE(near(rgbAt(*image, 1020, 400), 0xfce4ec)) << "gone from the rack";
    EXPECT_TRUE(near(rgbAt(*image, 800, 400), 0xffb300)) << "the other dress still there";
}

TEST_F(AislePictureTest, TheBoutiqueMidPuff) {
    rt::Random::seed(7);
    ASSERT_TRUE(open<Level10Screen>(10));
    seconds(5.1);
    tap("item3");
    seconds(0.7);
    auto image = screenshot("level10_puff.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 370, 350), 0xe1bee7)) << "nothing on her yet";
    EXPECT_TRUE(near(rgbAt(*image, 1020, 400), 0xffb300)) << "the right dress on the rack";
}

TEST_F(AislePictureTest, TheSalonWithTheLipsOpen) {
    ASSERT_TRUE(open<Level11Screen>(11));
    seconds(4.1);
    tap("btn2");
    seconds(3.6);
    tap("item2btn3");
    seconds(1.1);
    auto image = screenshot("level11_lips.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 300, 292), 0x8e24aa)) << "the purple lips on her";
    EXPECT_TRUE(near(rgbAt(*image, 760, 250), 0xb71c1c)) << "the first option";
    EXPECT_TRUE(near(rgbAt(*image, 1110, 340), 0x43a047)) << "the close button";
}

TEST_F(AislePictureTest, TheSalonAtTheCategories) {
    ASSERT_TRUE(open<Level11Screen>(11));
    seconds(4.1);
    auto image = screenshot("level11_categories.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 920, 290), 0xff9800)) << "the hair category";
    EXPECT_TRUE(near(rgbAt(*image, 300, 300), 0xe1f5fe)) << "the mirror, with nobody in front";
}

} // namespace
} // namespace aislestest
