#include "scenes/GameScreens.h"

#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/screens/LevelScreen.h"
#include "runtime/app/Engine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/render/sdl/SdlRenderer.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "scenes/Measure.h"
#include "scenes/SoftwareWindow.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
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
    ~Trip() { engine_.stage().removeChildren(); }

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

  private:
    ScratchStore store_;
    rt::Engine engine_;
    std::shared_ptr<Main> game_;
    rt::ScriptRunner runner_{engine_};
};

struct Screen {
    const char* name;
    // Takes the game from where the previous screen was left to this one, settled; an empty
    // answer when it got there, else what went wrong.
    std::function<std::string(Trip&)> reach;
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
    const Screen screens[] = {
        {"title",
         [&](Trip& t) -> std::string {
             if (!t.play("seed 3", "title")) return lastError;
             if (!t.waitFor([&] { return t.screens()._titleScreen != nullptr; }, 5)) return "no title";
             return scripted(t, "wait 9000", "title", lastError); // the intro ends with play shown
         }},
        {"hub entrance",
         [&](Trip& t) -> std::string {
             if (!t.play("tap TitleScreen:play_btn", "hub entrance")) return lastError;
             if (!t.waitFor([&] { return t.hub() != nullptr; }, 5)) return "no hub";
             return scripted(t, "wait 4500", "hub entrance", lastError); // the greeting
         }},
        {"hub aisle with the side panel",
         [&](Trip& t) -> std::string {
             std::string e = scripted(t,
                                      "tap LevelScreen:lvl.doors\nwait 11000\n"
                                      "tap LevelScreen:lvl.level0_btn.btn\nwait 500\n"
                                      "tap Level0Screen:btn2\nwait 500\ntap Level0Screen:next\nwait 1000\n"
                                      "seed 5\ntap Level0Screen:item2\nwait 1500\n"
                                      "tap LevelScreen:list\nwait 2000\n"
                                      "tap LevelScreen:slide.btnItems.item1",
                                      "hub aisle", lastError);
             if (!e.empty()) return e;
             auto hub = t.hub();
             if (!hub || hub->requiredItemsArray().empty()) return "no shopping list";
             firstListed = hub->requiredItemsArray()[0];
             int aisle = cls::screens::LevelScreen::aisleOf(firstListed);
             if (!t.waitFor([&] { return hub->currentScreen() == aisle && t.shown("LevelScreen:slide"); },
                            12))
                 return "the shop did not scroll to aisle " + std::to_string(aisle);
             return scripted(t, "wait 1500", "hub aisle", lastError);
         }},
        {"weighing level 1",
         [&](Trip& t) -> std::string {
             if (firstListed != 1) return "the list starts with level " + std::to_string(firstListed);
             if (!t.play("seed 1\ntap LevelScreen:lvl.level1_btn", "weighing level 1")) return lastError;
             if (!t.waitFor([&] { return t.screens()._levelScreens.at(1) != nullptr; }, 5))
                 return "no level 1";
             return scripted(t, "wait 1500\nwait 4200", "weighing level 1", lastError); // the walk in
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
            for (int i = 0; i < o.warmup; ++i) {
                trip.frame();
                drawFrame();
            }
            double update = 0, render = 0;
            std::uint64_t updateAllocs = 0, renderAllocs = 0;
            for (int i = 0; i < o.frames; ++i) {
                std::uint64_t a0 = allocations();
                auto t0 = Clock::now();
                trip.frame();
                auto t1 = Clock::now();
                std::uint64_t a1 = allocations();
                drawFrame();
                render += msSince(t1);
                update += std::chrono::duration<double, std::milli>(t1 - t0).count();
                renderAllocs += allocations() - a1;
                updateAllocs += a1 - a0;
                r.texturesCreated += renderer.stats().texturesCreated;
                if ((i == 0 || i == o.frames - 1) && !o.shotFolder.empty())
                    renderer.saveScreenshot(
                        (std::filesystem::path(o.shotFolder) / shotName(r.name, i > 0 ? "_later" : ""))
                            .string());
            }
            r.updateMs = update / o.frames;
            r.renderMs = render / o.frames;
            r.updateAllocations = double(updateAllocs) / o.frames;
            r.renderAllocations = double(renderAllocs) / o.frames;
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
