// Pictures of the four aisles mid-play, drawn by the real renderer and kept under
// <build>/screenshots/aisles/ for people to look at; the spots checked are what the child must see.
#include "AisleFixture.h"

#include <algorithm>
#include <functional>

namespace aisletest {
namespace {

using testsupport::rgbAt;

// One picture a test: drawing every frame is slow under the sanitizers.
class AislePictureTest : public AisleScreenshotTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // The wanted item of level 6 or 7 picked up and carried to (x, y) on the stage.
    template <class T> void carry(int n, int x, int y) {
        // The local variable hides the fixture's level<T>() as soon as it is declared, even in its
        // own initializer, so the call needs this->.
        auto level = this->level<T>(n);
        // A fatal assertion returns from the function it stands in, so this helper has to return
        // void; it ends carry alone, and the caller's next steps still run.
        ASSERT_TRUE(level);
        // With required item 3, carry<Level7Screen>(7, 640, 420) plays a press on item3 and then
        // "move 640 420". No release follows, so a later move still carries the item.
        play("press " + in("item" + std::to_string(level->requiredItem())) + "\nmove " + std::to_string(x) +
             " " + std::to_string(y));
    }
    // Waits in the pictures add to this one: level6_open asks for 4.2 s here and 0.3 s more, 4.5 s
    // in all.
    void openDoors() {
        seconds(4.2);
        tap("door2");
        tap("door1");
    }
};

TEST_P(AislePictureTest, MidPlay) {
    struct Spot {
        // Picture and stage must share coordinates: level7_carry moves the comb to 640 420 and
        // checks that same point.
        int x, y;
        std::uint32_t rgb;
        bool shows; // false: anything but that colour
        const char* what;
    };
    struct Picture {
        // Has to be a name from the instantiation list below plus ".png", or the row is never
        // drawn.
        const char* file;
        int level;
        // Goes with the taps and colours of its row: on level 10, seed 2 is paired with item2 and
        // seed 7 with item3, so a new seed can call for other taps and spots.
        std::uint64_t seed;
        std::function<void()> to; // from the level's start to the moment of the picture
        std::vector<Spot> spots;
    };
    const std::vector<Picture> pictures{
        {"level6_open.png",
         6,
         3,
         [this] {
             openDoors();
             seconds(0.3);
         },
         {{70, 300, 0xffffff, true, "the card in"},
          {870, 250, 0xffb300, true, "the juice, behind the open doors"},
          {540, 400, 0xb5703d, true, "the left door swung open"}}},
        {"level6_closeup.png",
         6,
         3,
         [this] {
             openDoors();
             carry<Level6Screen>(6, 600, 400);
             // The item is still held from carry, so this move alone brings it to the character.
             play("move " + in("character"));
             seconds(2.3);
         },
         {{640, 200, 0xffffff, true, "the close-up"}, {70, 300, 0xffffff, false, "the card gone"}}},
        {"level7_carry.png",
         7,
         5,
         [this] {
             seconds(4.2);
             carry<Level7Screen>(7, 640, 420);
         },
         {{640, 420, 0xf06292, true, "the comb at the pointer"},
          {680, 530, 0xfff8e1, true, "its place on the shelf empty"},
          {110, 336, 0x43a047, true, "the card's tick, clear of the hint"}}},
        {"level7_closeup.png",
         7,
         5,
         [this] {
             seconds(4.2);
             carry<Level7Screen>(7, 640, 420);
             play("move " + in("character"));
             seconds(2.3);
         },
         // The hand, which the level never moves, lies under the close-up, dimmed with the aisle.
         {{640, 200, 0xffffff, true, "the close-up"},
          {197, 309, 0xffe0bd, false, "the hand's palm, bright"}}},
        {"level10_dress.png",
         10,
         2,
         [this] {
             seconds(5.1);
             tap("item2");
             seconds(1.2);
         },
         {{375, 450, 0xffb300, true, "the dress on her"},
          {1020, 400, 0xfce4ec, true, "gone from the rack"},
          {800, 400, 0xffb300, true, "the other dress still there"}}},
        {"level10_puff.png",
         10,
         7,
         [this] {
             seconds(5.1);
             tap("item3");
             seconds(0.7);
         },
         {{370, 350, 0xe1bee7, true, "nothing on her yet"},
          {1020, 400, 0xffb300, true, "the right dress on the rack"}}},
        {"level11_categories.png",
         11,
         1,
         [this] { seconds(4.1); },
         {{920, 290, 0xff9800, true, "the hair category"},
          {300, 300, 0xe1f5fe, true, "the mirror, with nobody in front"}}},
        {"level11_lips.png",
         11,
         1,
         [this] {
             seconds(4.1);
             tap("btn2");
             seconds(3.6);
             tap("item2btn3");
             seconds(1.1);
         },
         {{300, 292, 0x8e24aa, true, "the purple lips on her"},
          {760, 250, 0xb71c1c, true, "the first option"},
          {1110, 340, 0x43a047, true, "the close button"}}},
    };
    // GetParam is static, so the lambda needs no capture.
    const auto it = std::find_if(pictures.begin(), pictures.end(),
                                 [](const Picture& p) { return p.file == GetParam() + ".png"; });
    // A listed name without a row stops here, before the end iterator is dereferenced.
    ASSERT_NE(it, pictures.end()) << GetParam();
    const Picture& p = *it;
    // Seeded before the level opens, so that random choices made while opening repeat from run to
    // run.
    rt::Random::seed(p.seed);
    ASSERT_TRUE(open<rt::Container>(p.level));
    // Runs only once the level is open, since the steps look up its objects.
    p.to();
    auto image = screenshot(p.file);
    ASSERT_TRUE(image);
    // Closeness within 16 must equal shows: at (70, 300) white is required in level6_open and
    // refused in level6_closeup. A failed spot doesn't stop the others.
    for (const Spot& s : p.spots)
        EXPECT_EQ(bool(testsupport::near(rgbAt(*image, s.x, s.y), s.rgb, 16)), s.shows) << s.what;
}

// Each name selects a row and also ends the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Aisles, AislePictureTest,
                         ::testing::Values("level6_open", "level6_closeup", "level7_carry", "level7_closeup",
                                           "level10_dress", "level10_puff", "level11_categories",
                                           "level11_lips"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace aisletest
