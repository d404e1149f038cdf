#include "scenes/GameScreens.h"

#include "HintGuide.h"
#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/screens/Level12Screen.h"
#include "cls/screens/LevelScreen.h"
#include "more_games/CrossPromotion.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_Settings.h"
#include "runtime/app/Engine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/net/Net.h"
#include "runtime/render/sdl/SdlRenderer.h"
#include "runtime/store/Store.h"
#include "runtime/testing/HintPlayer.h"
#include "runtime/testing/ScriptRunner.h"
#include "scenes/KitFeed.h"
#include "scenes/Measure.h"
#include "scenes/SoftwareWindow.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace bench {
namespace {

// Random numbers are seeded where they decide what is shown (the snow, the shopping list, the
// product level 1 asks for), so every run draws the same frames.

// A store folder of its own, gone with the run.
struct ScratchStore {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(::getpid()));
    ScratchStore() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        rt::Store::setFolder(path);
        if (auto s = rt::Store::open("aircomshopgamekids")) {
            s->setBool("soundStatus", true);
            s->setBool("privacyOneTimeClickedStatus", true);
            s->flush();
        }
    }
    ~ScratchStore() {
        rt::Store::setFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The game on a headless engine that is not started, so frames cost no drawing until we draw.
class Trip {
  public:
    Trip() {
        if (!rt::Audio::isStarted()) rt::Audio::start();
        game_ = rt::make<Main>();
        engine_.stage().addChild(game_);
        runner_.setScopeProvider([this] { return game_->screenManager()->scopes(); });
    }
    ~Trip() {
        kit_.reset();
        more_games::CrossPromotion::reset();
        engine_.stage().removeChildren();
    }

    rt::Engine& engine() { return engine_; }
    cls::ScreenManager& screens() { return *game_->screenManager(); }
    std::shared_ptr<cls::screens::LevelScreen> hub() {
        return std::dynamic_pointer_cast<cls::screens::LevelScreen>(screens()._levelScreen);
    }

    void frame() { engine_.frame(engine_.frameMs()); }
    // Play-script lines; false (with the runner's error line logged) at the first that fails.
    bool play(const std::string& script, const std::string& source) {
        return runner_.runText(script, source);
    }
    // Frames until done() holds, for at most `seconds` of game time.
    bool waitFor(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * engine_.stage().frameRate()); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool shown(const std::string& path) {
        auto d = runner_.resolve(path);
        return d && d->visible();
    }
    // Frames until done() holds, for at most `seconds` of game time; while a download is in
    // flight, real time passes without frames, as the answer comes on the server's threads.
    bool waitForNet(const std::function<bool()>& done, double seconds) {
        int left = int(seconds * engine_.stage().frameRate());
        while (!done()) {
            if (rt::Net::pendingCount() > 0) {
                rt::Net::update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (left-- <= 0) {
                return false;
            } else {
                frame();
            }
        }
        return true;
    }

    // Plays as a child who does only what the pointing hand shows until `screen` is shown anew;
    // in the checkout a screen is "Level12Screen step N", so a run can stop at a step. An empty
    // answer when it got there.
    std::string followHint(const std::string& screen, const std::string& payment = {}) {
        rt::HintGuide guide = hintGuide(game_->screenManager(), payment);
        guide.screen = [inner = guide.screen, this] {
            std::string name = inner();
            auto checkout =
                std::dynamic_pointer_cast<cls::screens::Level12Screen>(screens()._levelScreens.at(12));
            if (name == "Level12Screen" && checkout) name += " step " + std::to_string(checkout->step());
            return name;
        };
        rt::HintPlayer player(engine_, std::move(guide));
        const rt::HintReport report = player.playUntil(screen, 300000);
        return report.finished ? "" : report.fault;
    }

    // The cross-promotion kit over the game, its feed from the bench's own loopback server.
    more_games::CrossPromotion* kit() {
        if (kit_ || !feed_.isServing()) return kit_.get();
        auto& settings = more_games::Z_Settings::current();
        settings = more_games::Z_Settings::loopback();
        settings.probeUrl = feed_.url("/");
        settings.partnerHost = feed_.url("");
        kitRoot_ = rt::make<rt::Container>();
        engine_.stage().addChild(kitRoot_);
        kit_ = std::make_unique<more_games::CrossPromotion>(engine_.stage(), "air.com.shop.game",
                                                            feed_.url("/feed.xml"));
        return kit_.get();
    }
    const rt::ContainerPtr& kitRoot() const { return kitRoot_; }

  private:
    ScratchStore store_;
    rt::Engine engine_;
    std::shared_ptr<Main> game_;
    rt::ScriptRunner runner_{engine_};
    KitFeed feed_;
    rt::ContainerPtr kitRoot_;
    std::unique_ptr<more_games::CrossPromotion> kit_;
};

struct Screen {
    const char* name;
    // Takes the game from where the previous screen was left to this one, settled; an empty
    // answer when it got there, else what went wrong.
    std::function<std::string(Trip&)> reach;
    // Something moving (a scroll, a walk, a transition): measured from the first frame after
    // reach, for that many frames, with no warm-up.
    int movingFrames = 0;
};

std::string scripted(Trip& trip, const std::string& script, const std::string& source,
                     const std::string& lastError) {
    return trip.play(script, source) ? "" : lastError;
}

} // namespace

std::string shotName(const std::string& screen, const std::string& suffix) {
    std::string out;
    for (char c : screen) out += c == ' ' ? '_' : c;
    return out + suffix + ".png";
}

std::vector<ScreenResult> runGameScreens(const ScreenOptions& o) {
    std::vector<ScreenResult> results;
    SoftwareWindow window;
    if (!window.isOpen()) return results;

    rt::Log::setEchoToStdout(false);
    std::string lastError;
    int tap = rt::Log::addTap([&](std::string_view line) {
        if (line.find("error") != std::string_view::npos || line.find("ERROR") != std::string_view::npos)
            lastError = line;
    });
    int firstListed = 0;
    // Waits that depend on the game's own pace are conditions, so how long a screen was held
    // changes nothing after it.
    auto tapThen = [&](const char* source, const std::string& script) {
        return [&lastError, source, script](Trip& t) { return scripted(t, script, source, lastError); };
    };
    const Screen screens[] = {
        {"title",
         [&](Trip& t) -> std::string {
             if (!t.play("seed 3", "title")) return lastError;
             if (!t.waitFor([&] { return t.screens()._titleScreen != nullptr; }, 5)) return "no title";
             return scripted(t, "wait 9000", "title", lastError); // the intro ends with play shown
         }},
        // Each dialog over the title, its snow falling beneath.
        {"exit dialog over the title", tapThen("exit dialog", "tap TitleScreen:exit_btn\nwait 500")},
        {"rate dialog over the title",
         tapThen("rate dialog", "tap ExitPrompt:no\nwait 300\ntap TitleScreen:rate_btn\nwait 500")},
        {"privacy dialog over the title",
         tapThen("privacy dialog", "tap RatePrompt:no\nwait 300\ntap TitleScreen:policy_btn\nwait 500")},
        {"policy page over the title", tapThen("policy page", "tap PrivacyPrompt:learn_btn\nwait 1500")},
        {"more-games dialog over the title",
         tapThen("more-games dialog", "tap PolicyPrompt:close_btn\nwait 300\ntap PrivacyPrompt:ok_btn\nwait "
                                      "300\ntap TitleScreen:moregames_btn\nwait 500")},
        {"transition from the title to the hub",
         [&](Trip& t) -> std::string {
             return scripted(t, "tap MoreGamesPrompt:closeBtn\nwait 500\ntap TitleScreen:play_btn",
                             "transition", lastError);
         },
         60},
        {"hub entrance",
         [&](Trip& t) -> std::string {
             if (!t.waitFor([&] { return t.hub() != nullptr; }, 5)) return "no hub";
             return scripted(t, "wait 4500", "hub entrance", lastError); // the greeting
         }},
        {"hub scroll to an aisle",
         [&](Trip& t) -> std::string {
             return scripted(t,
                             "tap LevelScreen:lvl.doors\nwait 11000\n"
                             "tap LevelScreen:lvl.level0_btn.btn\nwait 500\n"
                             "tap Level0Screen:btn2\nwait 500\ntap Level0Screen:next\nwait 1000\n"
                             "seed 5\ntap Level0Screen:item2\nwait 1500\n"
                             "tap LevelScreen:list\nwait 2000\n"
                             "tap LevelScreen:slide.btnItems.item1",
                             "hub scroll", lastError);
         },
         60},
        {"hub aisle with the side panel",
         [&](Trip& t) -> std::string {
             auto hub = t.hub();
             if (!hub || hub->requiredItemsArray().empty()) return "no shopping list";
             firstListed = hub->requiredItemsArray()[0];
             int aisle = cls::screens::LevelScreen::aisleOf(firstListed);
             if (!t.waitFor([&] { return hub->currentScreen() == aisle && t.shown("LevelScreen:slide"); },
                            12))
                 return "the shop did not scroll to aisle " + std::to_string(aisle);
             return scripted(t, "wait 1500", "hub aisle", lastError);
         }},
        {"weighing level 1 walk-in",
         [&](Trip& t) -> std::string {
             if (firstListed != 1) return "the list starts with level " + std::to_string(firstListed);
             if (!t.play("seed 1\ntap LevelScreen:lvl.level1_btn", "weighing level 1")) return lastError;
             if (!t.waitFor([&] { return t.screens()._levelScreens.at(1) != nullptr; }, 5))
                 return "no level 1";
             return "";
         },
         90},
        {"weighing level 1",
         [&](Trip& t) -> std::string {
             return scripted(t, "wait 2700", "weighing level 1", lastError); // the walk in's end
         }},
        // The rest of the list by the hand, then the checkout by card, step by step.
        {"checkout belt",
         [&](Trip& t) -> std::string {
             // Level 1 back to the hub, then each aisle left on the list.
             auto unlocked = [&] { return t.hub() && t.hub()->checkoutUnlocked(); };
             for (int aisle = 0; aisle < 3 && !unlocked(); ++aisle)
                 if (auto fault = t.followHint("LevelScreen"); !fault.empty()) return fault;
             if (!unlocked()) return "the checkout stayed locked";
             if (auto fault = t.followHint("Level12Screen step 2", "card"); !fault.empty()) return fault;
             return scripted(t, "wait 1000", "checkout belt", lastError); // the goods unloaded so far
         }},
        {"checkout move to the till",
         [&](Trip& t) -> std::string { return t.followHint("Level12Screen step 3", "card"); }, 60},
        {"checkout terminal coming up",
         [&](Trip& t) -> std::string { return t.followHint("Level12Screen step 6", "card"); }, 60},
        {"checkout terminal",
         [&](Trip& t) -> std::string {
             return scripted(t, "wait 500", "checkout terminal", lastError); // the terminal up
         }},
        {"checkout bagging",
         [&](Trip& t) -> std::string {
             if (auto fault = t.followHint("Level12Screen step 8", "card"); !fault.empty()) return fault;
             return scripted(t, "wait 1500", "checkout bagging", lastError);
         }},
        // Back to the title, the hub again and the checkout by cash.
        {"checkout drawer coming up",
         [&](Trip& t) -> std::string {
             if (auto fault = t.followHint("TitleScreen", "card"); !fault.empty()) return fault;
             if (!t.play("wait 9500\ntap TitleScreen:play_btn\nwait 500", "checkout drawer"))
                 return lastError;
             return t.followHint("Level12Screen step 7", "cash");
         },
         60},
        {"checkout drawer",
         [&](Trip& t) -> std::string {
             return scripted(t, "wait 500", "checkout drawer", lastError); // the drawer open
         }},
        // The kit over the title, fed by a loopback server of the bench's own.
        {"kit more-games panel over the title",
         [&](Trip& t) -> std::string {
             if (auto fault = t.followHint("TitleScreen", "cash"); !fault.empty()) return fault;
             if (!t.play("wait 9500", "kit panel")) return lastError;
             auto* kit = t.kit();
             if (!kit) return "the kit's feed could not be served on 127.0.0.1";
             kit->preloadMoreGames(kWidth, kHeight, true, t.kitRoot());
             if (!t.waitForNet([&] { return kit->moreGames->isActive(); }, 20))
                 return "the kit's panel did not open";
             return scripted(t, "wait 700", "kit panel", lastError);
         }},
        {"kit interstitial over the title",
         [&](Trip& t) -> std::string {
             auto* kit = t.kit();
             kit->closeMoreGames();
             if (!t.play("wait 300", "kit interstitial")) return lastError;
             kit->preloadInterstitial(kWidth, kHeight, true, t.kitRoot(), 0);
             if (!t.waitForNet([&] { return kit->interstitial->isActive(); }, 20))
                 return "the kit's interstitial did not open";
             return scripted(t, "wait 700", "kit interstitial", lastError);
         }},
    };

    {
        Trip trip;
        rt::SdlRenderer renderer(window.renderer());
        auto drawFrame = [&] {
            renderer.render(trip.engine().stage(), kWidth, kHeight);
            SDL_RenderPresent(window.renderer());
        };
        for (const Screen& screen : screens) {
            ScreenResult r;
            r.name = screen.name;
            r.problem = screen.reach(trip);
            if (!r.problem.empty()) {
                results.push_back(r);
                break;
            }
            r.reached = true;
            int warmup = screen.movingFrames ? 0 : o.warmup;
            int frames = screen.movingFrames ? screen.movingFrames : o.frames;
            for (int i = 0; i < warmup; ++i) {
                trip.frame();
                drawFrame();
            }
            double update = 0, render = 0;
            std::uint64_t updateAllocs = 0, renderAllocs = 0;
            std::vector<double> each;
            each.reserve(std::size_t(frames));
            for (int i = 0; i < frames; ++i) {
                std::uint64_t a0 = allocations();
                auto t0 = Clock::now();
                trip.frame();
                auto t1 = Clock::now();
                std::uint64_t a1 = allocations();
                drawFrame();
                double drawn = msSince(t1);
                render += drawn;
                update += std::chrono::duration<double, std::milli>(t1 - t0).count();
                each.push_back(drawn + std::chrono::duration<double, std::milli>(t1 - t0).count());
                renderAllocs += allocations() - a1;
                updateAllocs += a1 - a0;
                r.texturesCreated += renderer.stats().texturesCreated;
                if ((i == 0 || i == frames - 1) && !o.shotFolder.empty())
                    renderer.saveScreenshot(
                        (std::filesystem::path(o.shotFolder) / shotName(r.name, i > 0 ? "_later" : ""))
                            .string());
            }
            r.updateMs = update / frames;
            r.renderMs = render / frames;
            r.updateAllocations = double(updateAllocs) / frames;
            r.renderAllocations = double(renderAllocs) / frames;
            r.medianMs = median(each);
            r.p95Ms = percentile(each, 0.95);
            r.maxMs = *std::max_element(each.begin(), each.end());
            r.drawCalls = renderer.stats().drawCalls;
            r.triangles = renderer.stats().triangles;
            r.sdlTriangles = renderer.stats().sdlTriangles;
            r.fromLayer = renderer.stats().objectsFromLayer;
            r.drawn = renderer.stats().objectsDrawn;
            results.push_back(r);
        }
    }
    rt::Log::removeTap(tap);
    return results;
}

} // namespace bench
