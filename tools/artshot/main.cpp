// Draws one symbol of the asset library to a PNG, for looking at art without playing to it:
//   artshot SYMBOL OUT.png [FRAME] [LIBRARY_FOLDER]
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/assets/Library.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artshot SYMBOL OUT.png [FRAME] [LIBRARY_FOLDER]\n");
        return 2;
    }
    int frame = argc > 3 ? std::stoi(argv[3]) : 1;
    std::string folder = argc > 4 ? argv[4] : SHOP_ASSET_DIR "/library";
    rt::Runtime runtime({.backend = rt::BackendKind::Headless,
                         .soundFolder = SHOP_GENERATED_DIR "/sounds",
                         .fontFolder = SHOP_FONT_DIR});
    rt::Engine engine(runtime);
    if (std::string error = engine.start(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    rt::Library library;
    library.loadFolder(folder);
    auto object = library.create(argv[1]);
    if (!object) return 1;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object)) clip->gotoAndStop(frame);
    engine.stage().addChild(object);
    return engine.saveScreenshot(argv[2]) ? 0 : 1;
}
