// The front screens in the running game: the hand-overs, the title's intro and snow, its buttons,
// the stored switches and the Back key.
#include "FrontFixture.h"
#include "cls/screens/TitleScreen.h"
#include "cls/utils/Tweens.h"
#include "runtime/app/Application.h"
#include "runtime/display/MovieClip.h"
#include "runtime/net/ImageDecoder.h"
#include "runtime/tween/Tween.h"

#include <fstream>
#include <iterator>

using cls::data::AppConfig;
using cls::data::Repository;
using cls::screens::TitleScreen;

namespace {

// Adds to the front fixture a lookup by script path and a clock that counts frames from the
// title's start, so that the intro can be checked at exact moments.
class TitleTest : public fronttest::FrontTest {
  protected:
    std::shared_ptr<TitleScreen> title() { return screen<TitleScreen>(screens()._titleScreen); }
    // A path without a colon is looked up in the title: "play_btn" becomes "TitleScreen:play_btn",
    // while "SplashScreen:logo" stays as it is. A failed lookup fails the test with the reason but
    // still returns null, so check the result before a long run of uses.
    rt::DisplayObjectPtr at(std::string_view path) {
        std::string why;
        rt::ScriptRunner r(engine);
        // The scopes are asked for at each lookup, so a path resolves against the screens that
        // exist at that moment.
        r.setScopeProvider([this] { return game->screenManager()->scopes(); });
        std::string full(path);
        if (full.find(':') == std::string::npos) full = "TitleScreen:" + full;
        auto found = r.resolve(full, &why);
        EXPECT_TRUE(found) << path << ": " << why;
        return found;
    }
    // Null can mean two things: nothing was found, which at() has already reported, or the object
    // found is not a movie clip, which nothing reports.
    rt::MovieClipPtr clip(std::string_view path) {
        return std::dynamic_pointer_cast<rt::MovieClip>(at(path));
    }

    // Frames until the title has run t seconds (counted in frames from the one it started in).
    void titleAt(double t) {
        // Adding 0.5 rounds to the nearest frame at 30 frames a second. Without it a product such
        // as 6.7 * 30 could fall just under 201 and lose a frame.
        int target = int(t * 30 + 0.5);
        // Only the difference is run: after titleAt(6) at frame 180, titleAt(6.1) runs 3 frames to
        // 183. Times must therefore rise within a test, and rounding errors do not add up.
        frames(target - titleFrames_);
        titleFrames_ = target;
    }
    void startTitle() {
        launchToTitle();
        titleFrames_ = 0;
    }

  private:
    // Counts only the frames run through titleAt. A call to frames() or seconds() in between would
    // leave it behind the title's real age.
    int titleFrames_ = 0;
};

TEST_F(TitleTest, SplashAndLoadingHandOverAtOneAndThreeSeconds) {
    launch();
    EXPECT_NE(at("SplashScreen:logo"), nullptr) << "the splash art";
    EXPECT_EQ(Repository::currentScreen, "SplashScreen");
    // The checks stand 0.1 s either side of each hand-over: 0.9 and 1.1 s for the splash, then 2.9
    // and 3.1 s for loading.
    seconds(0.9);
    EXPECT_EQ(count("[TRACE]: Destroy  SplashScreen"), 0);
    seconds(0.2);
    EXPECT_EQ(AppConfig::currentScreen, "LoadingScreen");
    ASSERT_NE(screens()._loadingScreen, nullptr);
    EXPECT_NE(clip("LoadingScreen:meter"), nullptr) << "the loading art";
    seconds(1.8);
    EXPECT_EQ(screens()._titleScreen, nullptr);
    seconds(0.2);
    ASSERT_NE(screens()._titleScreen, nullptr);
    EXPECT_EQ(Repository::currentScreen, "TitleScreen");

    // Keeps the trace and transition lines in order, without the "Init cls" ones, so the
    // comparison below fails on an extra, missing or misplaced line.
    std::vector<std::string> front;
    for (const auto& l : lines)
        if ((l.starts_with("[TRACE]: ") && !l.starts_with("[TRACE]: Init cls")) ||
            l.starts_with("[TRANSITION]:"))
            front.push_back(l);
    EXPECT_EQ(front, (std::vector<std::string>{
                         "[TRACE]: Init SplashScreen",
                         "[TRACE]: Destroy  SplashScreen",
                         "[TRACE]: Init LoadingScreen",
                         "[TRANSITION]: Transition wasn't started and will not resume!",
                         "[TRACE]: Destroy  LoadingScreen",
                         "[TRACE]: Init TitleScreen",
                         "[TRANSITION]: Transition wasn't started and will not resume!",
                     }));
    EXPECT_NE(screens()._privacyOneTimePrompt, nullptr) << "the notice, which writes no lines";
    EXPECT_EQ(screens().numChildren(), 2) << "the splash and loading screens are gone";
}

TEST_F(TitleTest, TheIntroWalksUpOpensTheDoorsAndShowsPlayAtEightAndAHalfSeconds) {
    startTitle();
    auto character = at("character");
    auto play = at("play_btn");
    auto door1 = at("bg.doors.door1");
    auto door2 = at("bg.doors.door2");
    auto mouth = at("character.head.head.mouth");
    ASSERT_TRUE(character && play && door1 && door2 && mouth);
    // The doors' places come from the art, so their travel is checked as a distance: door1 goes
    // 200 to the left and door2 200 to the right.
    const double door1X = door1->x(), door2X = door2->x();
    // The character starts 800 to the right of its place in the art, x = 1000, and walks left.
    EXPECT_DOUBLE_EQ(character->x(), 1000 + 800);
    EXPECT_DOUBLE_EQ(character->y(), 590);
    EXPECT_DOUBLE_EQ(play->scaleX(), 0);
    EXPECT_EQ(rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound").at(0).loops, 3);

    // Halfway through the walk only the direction is checked, so the test does not depend on the
    // easing.
    titleAt(2.5);
    EXPECT_GT(character->x(), 1000);
    EXPECT_LT(character->x(), 1800);
    EXPECT_TRUE(clip("character.legs")->isPlaying());
    titleAt(5);
    EXPECT_NEAR(character->x(), 1000, 1e-6) << "back at its place in the art at 5 s";
    // By now the three loops may or may not have run out, so either a sound still playing or a
    // recorded end will do.
    EXPECT_TRUE(cls::sound::MusicSound::isBusy("walking_sound") ||
                !rt::Audio::recorder().of(rt::AudioEventKind::End, "walking_sound").empty());
    titleAt(6);
    EXPECT_NEAR(character->x(), TitleScreen::kDoorX, 1e-6);
    EXPECT_NEAR(character->y(), TitleScreen::kDoorY, 1e-6);
    EXPECT_FALSE(cls::sound::MusicSound::isBusy("walking_sound"));
    // Every part that moves in the walk must be back on frame 1 and stopped, or the character
    // would go on walking on the spot at the door.
    for (const char* part : {"character.legs", "character.cos", "character.roata1", "character.roata2",
                             "character.roata3", "character.roata4"}) {
        SCOPED_TRACE(part);
        auto c = clip(part);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->currentFrame(), 1);
        EXPECT_FALSE(c->isPlaying());
    }
    EXPECT_EQ(soundRequests("doors_sound"), 1);
    // The mouth is squeezed 3 frames after the arrival at the door and has its full size again 18
    // frames later, at 6.7 s.
    titleAt(6.1);
    EXPECT_NEAR(mouth->scaleX(), 0.7, 1e-6);
    EXPECT_NEAR(mouth->scaleY(), 0.55, 1e-6);
    titleAt(6.7);
    EXPECT_NEAR(mouth->scaleX(), 1, 1e-6);
    EXPECT_NEAR(mouth->scaleY(), 1, 1e-6);

    // Out of sight, and so out of reach, until door2 is open.
    titleAt(8.4);
    EXPECT_DOUBLE_EQ(play->scaleX(), 0);
    EXPECT_LT(door2->x(), door2X + 200);
    // Three frames after the check at 8.4 s. The scale must jump from 0 to exactly 1, with no
    // growing in between that could be tapped.
    titleAt(8.5);
    EXPECT_DOUBLE_EQ(play->scaleX(), 1);
    EXPECT_DOUBLE_EQ(play->scaleY(), 1);
    EXPECT_TRUE(play->visible());
    EXPECT_NEAR(door2->x(), door2X + 200, 1e-6);
    titleAt(9);
    EXPECT_NEAR(door1->x(), door1X - 200, 1e-6);
    // The pulse: 3 s at full size, then squeezed to 0.9 wide in 0.5 s.
    titleAt(11.5);
    // The 3 s count from 8.5 s, when the button appeared, so it still has its full width at 11.5 s
    // (frame 345) and is narrowest at 12 s (frame 360).
    EXPECT_DOUBLE_EQ(play->scaleX(), 1);
    titleAt(12);
    EXPECT_NEAR(play->scaleX(), 0.9, 1e-6);
    EXPECT_NEAR(play->scaleY(), 1, 1e-6);
}

// Tapped as soon as it shows: the hub replaces the title at once and nothing of it runs on.
TEST_F(TitleTest, PlayAtEightAndAHalfSecondsOpensTheHubAndStopsEverything) {
    // Stored before the launch, because the game takes the switches up as it starts. Sound on lets
    // yey_sound be counted, and the acknowledged notice does not cover the button.
    storeSwitches(true, true);
    launchToTitle();
    // This shared pointer keeps the title alive after the screens have let it go, so that the
    // checks below can still look inside it.
    auto t = title();
    seconds(8.5);
    // Allows a few more frames, up to 0.2 s, for the button to show, so the tap comes as early as
    // it can.
    ASSERT_TRUE(runUntil([&] { return at("play_btn")->scaleX() == 1; }, 0.2));
    // Cleared just before the tap, so that the exact list below holds only what the tap caused.
    lines.clear();
    play("tap TitleScreen:play_btn");
    EXPECT_EQ(linesStarting("[TRACE]:"),
              (std::vector<std::string>{"[TRACE]: Destroy  TitleScreen", "[TRACE]: Init LevelScreen"}));
    EXPECT_TRUE(linesStarting("[TRANSITION]: Transition started!").empty()) << "no covering half";
    EXPECT_EQ(soundRequests("yey_sound"), 1);
    EXPECT_EQ(screens()._titleScreen, nullptr);
    EXPECT_NE(screens()._levelScreen, nullptr);
    // The pulse, the doors and the rest stopped (the hub may have started its own).
    rt::forEachInTree(*t, [](rt::DisplayObject& d) { EXPECT_FALSE(rt::Tween::isTweening(&d)) << d.path(); });
    EXPECT_FALSE(t->isSnowing());
    EXPECT_FALSE(t->hasEventListener(rt::EventType::EnterFrame));
    EXPECT_FALSE(t->hasEventListener(rt::EventType::Click)) << "the glitter listener";
    EXPECT_TRUE(rt::Application::instance().hasEventListener(rt::EventType::KeyDown)) << "Back stays";
    // A stopped snowfall shows in the positions: after three more frames no flake of the old title
    // may have moved.
    std::vector<double> ys;
    for (const auto& f : t->flakes()) ys.push_back(f.clip->y());
    frames(3);
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(t->flakes()[i].clip->y(), ys[i]);
}

struct Switches {
    bool sound;
    bool acknowledged;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// of a failing case, in place of raw bytes.
void PrintTo(const Switches& s, std::ostream* os) {
    *os << "sound=" << s.sound << " acknowledged=" << s.acknowledged;
}

class StoredSwitchesTest : public TitleTest, public ::testing::WithParamInterface<Switches> {};

// Runs once for each of the four pairs. With the sound off nothing may even be requested, so the
// expected counts are 0, not silent plays.
TEST_P(StoredSwitchesTest, DecideMusicSoundButtonEffectsAndTheOneTimeNotice) {
    const Switches s = GetParam();
    storeSwitches(s.sound, s.acknowledged);
    launchToTitle();
    EXPECT_EQ(Repository::soundStatus, s.sound);
    EXPECT_EQ(clip("sound_btn")->currentFrame(), s.sound ? 1 : 2);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "music_sound"), s.sound ? 1 : 0);
    EXPECT_EQ(screens()._privacyOneTimePrompt != nullptr, !s.acknowledged);
    EXPECT_EQ(count("[TRACE]: Init PrivacyOneTimePrompt"), 0) << "the notices write nothing to the log";
    // Just past 8.5 s, so both the walking and the door sounds have had their turn and the play
    // button can be tapped.
    seconds(8.6);
    EXPECT_EQ(soundRequests("walking_sound"), s.sound ? 1 : 0);
    EXPECT_EQ(soundRequests("doors_sound"), s.sound ? 1 : 0);
    // The notice lies over the title until it is answered.
    if (!s.acknowledged) play("tap PrivacyOneTimePrompt:ok_btn");
    play("tap TitleScreen:play_btn");
    EXPECT_EQ(soundRequests("yey_sound"), s.sound ? 1 : 0);
    EXPECT_EQ(count("[TRACE]: Init LevelScreen"), 1);
    // Counted a second time to show that opening the hub does not start the music again.
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "music_sound"), s.sound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Title, StoredSwitchesTest,
                         ::testing::Values(Switches{true, false}, Switches{true, true},
                                           Switches{false, false}, Switches{false, true}),
                         [](const ::testing::TestParamInfo<Switches>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique: Switches{true, false} gives
                             // "SoundOnNotAcknowledged".
                             return std::string(info.param.sound ? "SoundOn" : "SoundOff") +
                                    (info.param.acknowledged ? "Acknowledged" : "NotAcknowledged");
                         });

// Each new title runs its whole start again, but the music plays once in all, and the notice comes
// back until it is acknowledged.
TEST_F(TitleTest, ALaterTitleRestartsTheIntroButNotTheMusic) {
    launchToTitle();
    const auto firstNotice = screens()._privacyOneTimePrompt;
    ASSERT_NE(firstNotice, nullptr);
    seconds(9);
    play("tap TitleScreen:play_btn");
    // The screens are swapped by direct calls, so that the test needs no way back from the hub.
    screens().destroyLevelScreen();
    screens().addTitleScreen();
    EXPECT_EQ(count("[TRACE]: Init TitleScreen"), 2);
    const auto secondNotice = screens()._privacyOneTimePrompt;
    EXPECT_NE(secondNotice, nullptr);
    EXPECT_NE(secondNotice, firstNotice) << "a new notice with the new title";
    EXPECT_DOUBLE_EQ(at("character")->x(), 1800) << "the intro from the beginning";
    EXPECT_EQ(title()->flakes().size(), 20u);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "music_sound"), 1);

    AppConfig::privacyOneTimeClickedStatus = true; // as the notice's OK button leaves it
    screens().destroyTitleScreen();
    screens().addTitleScreen();
    // The old pointer is still in place, which shows that the new title did not put another notice
    // there.
    EXPECT_EQ(screens()._privacyOneTimePrompt, secondNotice) << "no new notice once acknowledged";
}

TEST_F(TitleTest, SnowFallsDriftsTurnsRoundAndNeverRunsOut) {
    launchToTitle();
    auto t = title();
    const auto& flakes = t->flakes();
    ASSERT_EQ(flakes.size(), 20u);
    // The upper bounds are exclusive. Flakes start between 200 and 1000 above the stage, so they
    // drift into view one after another instead of in a single row.
    for (const auto& f : flakes) {
        EXPECT_GE(f.vel, 0.5);
        EXPECT_LT(f.vel, 2.5);
        EXPECT_TRUE(f.xSpeed == -0.5 || f.xSpeed == 0.5) << f.xSpeed;
        EXPECT_GE(f.clip->scaleX(), 0.3);
        EXPECT_LT(f.clip->scaleX(), 1.3);
        EXPECT_EQ(f.clip->scaleX(), f.clip->scaleY());
        EXPECT_GE(f.clip->x(), 0);
        EXPECT_LT(f.clip->x(), 1280);
        EXPECT_GE(f.clip->y(), -1000);
        EXPECT_LT(f.clip->y(), -200);
        EXPECT_FALSE(f.clip->mouseEnabled());
        EXPECT_EQ(f.clip->parent(), t.get());
    }
    // Made on top of everything the art holds.
    EXPECT_EQ(t->getChildIndex(*flakes.front().clip), t->numChildren() - 20);

    // flakes refers to the title's live list, so speeds are copied before they change. The copied
    // entries still point at the same clips, which is why the positions are saved separately.
    std::vector<TitleScreen::Flake> before(flakes.begin(), flakes.end());
    std::vector<double> x0, y0;
    for (const auto& f : flakes) x0.push_back(f.clip->x()), y0.push_back(f.clip->y());
    frames(1);
    for (std::size_t i = 0; i < flakes.size(); ++i) {
        // One frame moves a flake sideways by its drift and down by its own speed plus 10: a flake
        // with vel 0.5 falls 10.5.
        EXPECT_DOUBLE_EQ(flakes[i].clip->x(), x0[i] + before[i].xSpeed);
        EXPECT_DOUBLE_EQ(flakes[i].clip->y(), y0[i] + before[i].vel + 10);
    }

    // Every 2 s all drifts turn round together.
    seconds(2);
    // 61 frames have now run, so the turn at frame 60 is past and the one at 120 is still to come:
    // the sign has changed exactly once.
    for (std::size_t i = 0; i < flakes.size(); ++i) EXPECT_EQ(flakes[i].xSpeed, -before[i].xSpeed);

    // A flake below the bottom edge comes back just above the top at a new x.
    auto& low = flakes[3];
    // The smallest fall is 10.5 a frame, so from 799 any flake reaches at least 809.5 and is past
    // the edge in a single frame.
    low.clip->setY(799);
    frames(1);
    EXPECT_DOUBLE_EQ(low.clip->y(), -low.clip->height());
    EXPECT_GE(low.clip->x(), 0);
    EXPECT_LT(low.clip->x(), 1280);

    // Long enough for every flake to have fallen through at least once: none is lost.
    seconds(7);
    for (const auto& f : flakes) {
        // A step is under 12.5, so a flake that stood just inside the edge can end a frame a
        // little below 812.5 before it is sent back up.
        EXPECT_LE(f.clip->y(), 800 + 13);
        EXPECT_GE(f.clip->y(), -1000);
    }
}

TEST_F(TitleTest, AFlakeOverThePlayButtonLetsTheTapThrough) {
    storeSwitches(true, true);
    launchToTitle();
    // At 9 s the button is showing and its pulse has not begun, so its box is at full size.
    seconds(9);
    auto button = at("play_btn");
    for (const auto& f : title()->flakes()) {
        // Flakes are small and scattered, so all of them are set on the button at scale 3 to make
        // sure that its centre is covered.
        f.clip->setPosition(button->x(), button->y());
        f.clip->setScale(3);
    }
    // The tap's point, as the script takes it: the centre of the button's box on the stage. A flake
    // must cover it from above, or the test shows nothing.
    const rt::Rect box = button->getBounds();
    const double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    // Counts the flakes that both contain the point and come later in the title's child list,
    // which means they are drawn above the button.
    int covering = 0;
    for (const auto& f : title()->flakes())
        covering +=
            f.clip->hitTestPoint(cx, cy) && title()->getChildIndex(*f.clip) > title()->getChildIndex(*button);
    ASSERT_GT(covering, 0) << "no flake lies over the button's tap point";
    play("tap TitleScreen:play_btn");
    EXPECT_EQ(count("[TRACE]: Init LevelScreen"), 1);
}

TEST_F(TitleTest, TheRowOpensItsDialogsAndEveryTapMakesGlitter) {
    storeSwitches(true, true);
    launchToTitle();
    seconds(9);
    expectTheRowOpensItsDialogs("TitleScreen", "TitleScreen", *title(),
                                [this](const std::string& path) { play("tap " + path); });
    EXPECT_NE(screens()._titleScreen, nullptr) << "the title stays beneath the dialogs";
    // The sound switch stores itself and reaches the music, which is never restarted.
    EXPECT_DOUBLE_EQ(cls::sound::MusicSound::volume(), 0);
    // The row check has left the sound off, though it was stored on, so this tap turns it on
    // again. Off only sets the volume to 0, which is why the count of plays stays at 1.
    play("tap TitleScreen:sound_btn");
    EXPECT_TRUE(Repository::soundStatus);
    EXPECT_EQ(clip("sound_btn")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(cls::sound::MusicSound::volume(), 0.3);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "music_sound"), 1) << "never restarted";
}

TEST_F(TitleTest, BackKeepsItsDefaultUntilTheFirstTitleThenOpensTheExitDialogEverywhere) {
    storeSwitches(true, true);
    launch();
    play("key back");
    EXPECT_TRUE(rt::Application::instance().exitRequested()) << "during the splash: the device's default";
    // Clears the exit request, or the next check would pass on the strength of the earlier key
    // press.
    rt::System::resetState();
    seconds(1.5);
    ASSERT_NE(screens()._loadingScreen, nullptr);
    play("key back");
    EXPECT_TRUE(rt::Application::instance().exitRequested()) << "during loading: the default";
    rt::System::resetState();

    // The title is due 3 s after the launch, 1.5 s from here, so 2 s leave some room.
    ASSERT_TRUE(runUntil([this] { return screens()._titleScreen != nullptr; }, 2));
    play("key back");
    EXPECT_FALSE(rt::Application::instance().exitRequested());
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 1);

    // While the dialog is open (its flag set), Back does nothing more.
    EXPECT_TRUE(Repository::exitPromptStatus);
    play("key back\nkey back");
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 1);
    EXPECT_FALSE(rt::Application::instance().exitRequested());
    // Closing the dialog clears the flag. If it stayed set, Back would do nothing on the hub and
    // in the level below.
    play("tap ExitPrompt:no");
    EXPECT_FALSE(Repository::exitPromptStatus);

    // Any other key: its default is cancelled and nothing else happens.
    EXPECT_FALSE(rt::Application::instance().keyDown(engine.stage(), rt::KeyCode::Space));
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 1);

    // On the hub, after the title has gone, and in a level: still the exit dialog.
    seconds(9);
    play("tap TitleScreen:play_btn");
    ASSERT_EQ(screens()._titleScreen, nullptr);
    play("key back");
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 2);
    // The last child is drawn on top, so the dialog must be there to cover the hub.
    EXPECT_EQ(screens().classNameOf(*screens().getChildAt(screens().numChildren() - 1)), "ExitPrompt");
    play("tap ExitPrompt:no");
    screens().destroyLevelScreen();
    screens().addLevel4Screen();
    play("key back");
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 3);
    EXPECT_FALSE(rt::Application::instance().exitRequested());
}

// The picture a child sees at 9 s: the shop front with its doors open onto a bright shop, the
// green play button in the doorway, the snow, and the row of buttons.
TEST_F(TitleTest, AtNineSecondsTheTitleIsAShopFrontInTheSnow) {
    storeSwitches(true, true);
    launchToTitle();
    seconds(9);
    // Written under the working directory and left there, so that a failed picture can be looked
    // at.
    auto dir = std::filesystem::current_path() / "screenshots" / "front";
    std::filesystem::create_directories(dir);
    auto path = dir / "title_9s.png";
    ASSERT_TRUE(engine.saveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = rt::decodeImage(bytes, 1u << 24);
    auto* image = std::get_if<rt::Image>(&decoded);
    // get_if gives null when decoding ended in an error, and rgb below uses image unchecked.
    ASSERT_NE(image, nullptr);
    // Takes stage coordinates on 1280 by 800 and scales them to the picture's own size: in one 640
    // wide, x = 1210 is read at 605. The result is packed as 0xRRGGBB, without alpha.
    auto rgb = [&](int x, int y) {
        int px = x * image->width / 1280, py = y * image->height / 800;
        const std::uint8_t* p = &image->pixels[(std::size_t(py) * image->width + px) * 4];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    };
    // Each channel may differ by up to 12: against 0x8fd0f5, 0x8fd0e9 still passes and 0x8fd0e8
    // does not.
    auto near = [](unsigned got, unsigned want) {
        for (int shift : {16, 8, 0})
            if (std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)) > 12) return false;
        return true;
    };
    struct Spot {
        const char* what;
        int x, y;
        unsigned rgb;
    };
    int wrong = 0;
    for (Spot s :
         {Spot{"sky", 640, 40, 0x8fd0f5}, Spot{"wall", 400, 580, 0xffab91},
          Spot{"awning red", 280, 262, 0xe53935}, Spot{"snow on the ground", 640, 700, 0xf5faff},
          Spot{"the open doorway: the shop inside", 552, 322, 0xffe082},
          Spot{"the play button", 596, 368, 0x66bb6a}, Spot{"the exit button", 1210, 98, 0xe53935}}) {
        if (!near(rgb(s.x, s.y), s.rgb)) {
            ++wrong;
            // ADD_FAILURE does not stop the loop, so one run reports every wrong spot. std::hex
            // comes after the coordinates so that they stay decimal.
            ADD_FAILURE() << s.what << " at " << s.x << "," << s.y << ": " << std::hex << rgb(s.x, s.y);
        }
    }
    EXPECT_EQ(wrong, 0) << path;
    // Snow: white flakes are over the picture somewhere.
    int flakesOnScreen = 0;
    // Counts by height alone. Flakes above the top or past the bottom are left out, so fewer than
    // the full 20 are asked for.
    for (const auto& f : title()->flakes()) flakesOnScreen += f.clip->y() > 0 && f.clip->y() < 800;
    EXPECT_GE(flakesOnScreen, 5);
}

} // namespace
