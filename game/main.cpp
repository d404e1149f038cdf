// The game's entry point: a window by default, or a play script run headless.
//   shopgame [--headless] [--script FILE] [--no-draw] [--store-dir DIR]
#include "Main.h"
#include "cls/data/Settings.h"
#include "runtime/app/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/testing/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Args {
    bool headless = false;
    bool noDraw = false;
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
        else if (a == "--no-draw")
            args.noDraw = true;
        else if (a == "--store-dir" && value(args.storeDir))
            continue;
        else {
            std::fprintf(stderr,
                         "usage: shopgame [--headless] [--script FILE] [--no-draw] [--store-dir DIR]\n");
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return 2;
    if (!args.storeDir.empty()) setenv("SHOP_STORE_DIR", args.storeDir.c_str(), 1);

    rt::Engine engine(
        rt::BackendOptions{.headless = args.headless, .drawFrames = !args.noDraw, .title = "Shop"});
    if (std::string error = engine.start(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Headless runs keep every address on this machine (the loopback profile is the default).
    if (!args.headless) cls::data::Settings::select(cls::data::Settings::device());
    auto game = rt::make<Main>();
    engine.stage().addChild(game);

    if (!args.script.empty()) {
        rt::ScriptRunner runner(engine);
        runner.setScopeProvider([&game] { return game->screenManager()->scopes(); });
        return runner.runFile(args.script) ? 0 : 1;
    }
    if (args.headless) {
        engine.frame(engine.frameMs());
        return 0;
    }
    engine.run();
    return 0;
}
