// The toy aisle and the burger counter as a child sees them, state by state, saved under
// <build>/screenshots/aisles/ and checked at a few points that tell the state apart.
#include "AisleFixture.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace aisletest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

// A stage point, the colour expected there (or, with shows false, anything but it) and what shows
// it.
struct Spot {
    double x, y;
    std::uint32_t rgb;
    const char* what;
    bool shows = true;
};

// The hand's palm, whichever frame its bob is on, as an offset from the hint's origin.
constexpr double kPalmDX = 59, kPalmDY = 77;
constexpr std::uint32_t kSkin = 0xffe0bd, kCookSkin = 0xf9cda6;
// A gold star of the burst over the cream close-up, still a little see-through.
constexpr std::uint32_t kStarGold = 0xfdd860;

class PictureTest : public AisleScreenshotTest {
  protected:
    // Saves the frame and checks each spot of it.
    void expectPicture(const std::string& name, std::initializer_list<Spot> spots = {}) {
        auto shot = screenshot(name);
        ASSERT_TRUE(shot);
        for (const Spot& s : spots) {
            const auto match = near(rgbAt(*shot, s.x, s.y), s.rgb);
            EXPECT_EQ(bool(match), s.shows) << name << ": " << s.what << " (" << match.message() << ")";
        }
    }
};

TEST_F(PictureTest, TheToyAisleFromTheShelfToTheAssembledToy) {
    ASSERT_NO_FATAL_FAILURE(openToys(2));
    seconds(1.1);
    expectPicture("level2_shelf.png",
                  {{68, 270, 0xe53935, "the car on the card"}, {830, 420, 0xe53935, "the car on the shelf"}});
    play("tap Level2Screen:item2");
    seconds(3.5);
    expectPicture("level2_close_up.png",
                  {{640, 420, 0xef5350, "the car's door, close up"}, {700, 330, 0x90caf9, "its window"}});
    play("tap Level2Screen:prompt_toys.toys\nwait 2100");
    // Every part on the tray, every place on the panel still a shadow.
    expectPicture("level2_tray.png", {{250, 240, 0xef5350, "the door on the tray"},
                                      {250, 370, 0x212121, "a wheel's tyre on the tray"},
                                      {415, 405, 0xffeb3b, "the lamp on the tray"},
                                      {230, 585, 0x90caf9, "the window on the tray"},
                                      {740, 420, 0xcbbdaf, "the door's shadow on the panel"}});
    for (int p = 1; p <= 3; ++p) place(p);
    play("tap Level2Screen:prompt_toys.slider.part4\nmove 700 300\nframes 2");
    // The window and the front wheel are on, the door, the lamp and the back wheel still shadows,
    // and the wheel in the hand is drawn above the panel.
    expectPicture("level2_half_done.png", {{770, 340, 0x90caf9, "the window, placed"},
                                           {650, 480, 0xbdbdbd, "the front wheel's hub, placed"},
                                           {750, 420, 0xcbbdaf, "the door's shadow"},
                                           {590, 420, 0xcbbdaf, "the lamp's shadow"},
                                           {825, 485, 0xcbbdaf, "the back wheel's shadow"},
                                           {700, 300, 0xbdbdbd, "the wheel in the hand"}});
    play("move Level2Screen:prompt_toys.toys.shadow4");
    for (int p = 5; p <= 6; ++p) place(p);
    seconds(1.5);
    // The empty tray has gone the whole way back off the left edge.
    expectPicture("level2_done.png", {{650, 420, 0xef5350, "the door, placed"},
                                      {490, 420, 0xffeb3b, "the lamp, placed"},
                                      {120, 405, 0xefebe9, "a cell of the empty tray", false},
                                      {40, 300, 0xa1887f, "the tray's frame", false}});
}

// Tapped before the stars burst, the close-up makes room for the tray: the stars burst over it
// there, not where it stood.
TEST_F(PictureTest, TheStarsBurstOverACloseUpTappedEarly) {
    ASSERT_NO_FATAL_FAILURE(openToys(2));
    pickToy();
    seconds(2.2);
    play("tap Level2Screen:prompt_toys.toys");
    // The burst begins 3 s after the pick; 0.8 s later its top star stands 229 px up.
    seconds(0.8 + 0.8);
    expectPicture("level2_stars_early.png", {{740, 187, kStarGold, "the top star, over the close-up"},
                                             {640, 187, kStarGold, "no star where it stood", false}});
}

TEST_F(PictureTest, AWholeToyInItsCloseUp) {
    ASSERT_NO_FATAL_FAILURE(openToys(13));
    pickToy();
    seconds(3.5);
    expectPicture("level2_whole_toy.png", {{640, 300, 0x43a047, "the C block, close up"}});
}

TEST_F(PictureTest, TheBurgerFromTheOpenBunToTheClosedBurger) {
    ASSERT_NO_FATAL_FAILURE(openBurger());
    // While the bun slides in, no hand points at the empty counter; it comes with the bun.
    const double hintX = Level3Screen::kBurgerX, hintY = at("Level3Screen:burger")->y();
    seconds(0.5);
    expectPicture("level3_bun_coming.png", {{hintX + kPalmDX, hintY + kPalmDY, kSkin, "no hand yet", false}});
    seconds(1.1);
    expectPicture("level3_bun.png", {{hintX + kPalmDX, hintY + kPalmDY, kSkin, "the hand on the bun"},
                                     {730, 430, 0xf0a04b, "the closed bun"},
                                     {700, 290, 0xfff3e0, "the wall above it"}});
    openBun();
    expectPicture("level3_open_bun.png", {{700, 290, 0xf0a04b, "the top bun, lifted"},
                                          {730, 430, 0xe3f2fd, "the tiles between the halves"},
                                          {730, 515, 0xf0a04b, "the bottom bun"},
                                          {150, 525, 0x7cb342, "the lettuce on its plate"}});
    for (int n = 1; n <= 5; ++n) serveIngredient();
    play("tap Level3Screen:plate\nmove 640 250\nframes 2");
    expectPicture("level3_half_built.png", {{730, 280, 0xf0a04b, "the open bun, lifted"},
                                            {730, 400, 0x6d4c41, "a patty"},
                                            {730, 510, 0xf0a04b, "the bottom bun"}});
    play("move Level3Screen:burger.hitZone");
    play("tap Level3Screen:plate\nmove Level3Screen:burger.hitZone\ntap Level3Screen:plate\nwait 2100");
    for (int n = 7; n <= 9; ++n) serveIngredient();
    play("tap Level3Screen:ketchup\nwait 700");
    expectPicture("level3_ketchup.png", {{640, 210, 0xe53935, "the ketchup over the burger"}});
    seconds(2.5);
    play("tap Level3Screen:mustar\nwait 3000");
    // The cook stands beside the burger, not half behind it.
    expectPicture("level3_sauced.png", {{520, 322, 0xe53935, "the ketchup line"},
                                        {580, 325, 0xfdd835, "the mustard line"},
                                        {814, 395, kCookSkin, "the cook's face"}});
    play("tap Level3Screen:burger\nwait 2500");
    // The bun shut over the stack, the mustard peeping out below it; the bottles back on the shelf.
    expectPicture("level3_closed.png", {{580, 250, 0xf0a04b, "the top bun"},
                                        {580, 330, 0xf9a825, "the mustard"},
                                        {580, 400, 0x6d4c41, "a patty"},
                                        {580, 520, 0xf0a04b, "the bottom bun"},
                                        {120, 350, 0xe53935, "the ketchup bottle"}});
}

} // namespace
} // namespace aisletest
