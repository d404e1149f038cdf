// The game's entry point: a window by default, or a play script run headless.
//   shopgame [--headless] [--script FILE] [--store-dir DIR]
#include "Main.h"
#include "ExerciserGuide.h"
#include "HintGuide.h"
#include "cls/data/Settings.h"
#include "cls/utils/LibraryCheck.h"
#include "runtime/app/Engine.h"
#include "runtime/app/ProgramFolder.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/testing/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Args {
    bool headless = false;
    std::string script;
    std::string storeDir;
};

bool parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--headless")
            args.headless = true;
        else if (a == "--script" && value(args.script))
            args.headless = true;
        else if (a == "--store-dir" && value(args.storeDir))
            continue;
        else {
            std::fprintf(stderr, "usage: shopgame [--headless] [--script FILE] [--store-dir DIR]\n");
            return false;
        }
    }
    return true;
}

struct Folders {
    std::filesystem::path assets, sounds, fonts;
};

// The game's folders: the runtime compiles in none. Installed (game/CMakeLists.txt), they sit next
// to the program, wherever it was put; run from the build tree, they are where the build keeps
// them. SHOP_ASSET_DIR and SHOP_SOUND_DIR point the art or the sounds elsewhere (a copy to try).
Folders gameFolders() {
    Folders folders{SHOP_ASSET_DIR, std::filesystem::path(SHOP_GENERATED_DIR) / "sounds", SHOP_FONT_DIR};
    std::filesystem::path here = rt::programFolder();
    std::error_code ec;
    if (!here.empty() && std::filesystem::is_regular_file(here / "assets" / "app.xml", ec))
        folders = {here / "assets", here / "sounds", here / "fonts"};
    if (const char* dir = std::getenv("SHOP_ASSET_DIR"); dir && *dir) folders.assets = dir;
    if (const char* dir = std::getenv("SHOP_SOUND_DIR"); dir && *dir) folders.sounds = dir;
    return folders;
}

rt::RuntimeOptions runtimeOptions(const Args& args) {
    Folders folders = gameFolders();
    return {.backend = args.headless ? rt::BackendKind::Headless : rt::BackendKind::Window,
            .assetFolder = folders.assets,
            .soundFolder = folders.sounds,
            .fontFolder = folders.fonts,
            .storeFolder = args.storeDir,
            .title = "Shop"};
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return 2;

    rt::Runtime runtime(runtimeOptions(args));
    rt::Engine engine(runtime);
    if (std::string error = engine.start(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // A broken library would leave screens without their buttons: better not to start at all.
    if (!cls::utils::LibraryCheck::run()) return 2;
    // Headless runs keep every address on this machine (the loopback profile is the default), and
    // draw only when a script asks for a screenshot: nobody sees the other frames.
    if (!args.headless) cls::data::Settings::select(cls::data::Settings::device());
    if (args.headless) engine.setDrawEveryFrame(false);
    auto game = rt::make<Main>();
    engine.stage().addChild(game);

    if (!args.script.empty()) {
        rt::ScriptRunner runner(engine);
        runner.setScopeProvider([&game] { return game->screenManager()->scopes(); });
        runner.setMonkeyGuide(exerciserGuide(game->screenManager()));
        runner.setHintGuide(
            [&game](const std::string& choice) { return hintGuide(game->screenManager(), choice); });
        const bool ran = runner.runFile(args.script);
        // Stopped by a signal: the shell's own convention, so a caller can tell it from a failure.
        if (int signal = engine.stopSignal()) return 128 + signal;
        return ran ? 0 : 1;
    }
    if (args.headless) {
        engine.frame(engine.frameMs());
        return 0;
    }
    engine.run();
    return 0;
}
