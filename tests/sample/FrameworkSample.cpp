// A small sample of the cross-promotion kit's display framework, on the runtime alone: a scene
// designed for 800 x 600 placed on the 1280 x 800 stage by ratio (a covering sky, a stretched
// ground, three tiles at their ratio places), and the dimming overlay: a tile fades it in, a tap
// on it fades it out. Runs in a window, or headless with --script FILE.
#include "omrik/force/base/Background.h"
#include "omrik/force/elements/Overlay.h"
#include "omrik/will/Structure.h"

#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/testing/ScriptRunner.h"

#include <cstdio>
#include <string>

namespace {

using omrik::force::base::Background;
using omrik::force::elements::Overlay;
using omrik::will::Structure;

// A framework clip of the structure, drawn in design pixels at a design position.
template <class T> std::shared_ptr<T> place(Structure& s, const char* name, double x, double y) {
    auto clip = rt::make<T>(s.pillar);
    clip->setName(name);
    clip->setPosition(x, y);
    return clip;
}

void drawTile(rt::Graphics& g, unsigned colour) {
    g.beginFill(0x5d4037);
    g.drawRoundRect(4, 8, 150, 150, 36); // its shadow
    g.beginFill(colour);
    g.drawRoundRect(0, 0, 150, 150, 36);
    g.beginFill(0xffffff);
    g.drawCircle(75, 70, 36);
    g.beginFill(colour);
    g.drawPolygon({{62, 50}, {62, 90}, {96, 70}}); // a play sign
    g.endFill();
}

} // namespace

int main(int argc, char** argv) {
    std::string script;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--script") script = argv[i + 1];

    rt::Runtime runtime({.backend = script.empty() ? rt::BackendKind::Window : rt::BackendKind::Headless,
                         .fontFolder = SHOP_FONT_DIR,
                         .title = "Framework sample"});
    rt::Engine engine(runtime);
    if (std::string error = engine.start(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto structure = rt::make<Structure>(800, 600);
    engine.stage().addChild(structure); // the pillar takes its ratios here
    auto& pillar = *structure->pillar;

    auto sky = place<Background>(*structure, "sky", 0, 0);
    sky->graphics().beginFill(0x81d4fa);
    sky->graphics().drawRect(0, 0, 800, 600);
    sky->graphics().beginFill(0xfff59d);
    sky->graphics().drawCircle(700, 90, 45);
    pillar.addChild(sky);

    auto ground = place<Background>(*structure, "ground", 0, 480);
    ground->constantProportions = false;
    ground->graphics().beginFill(0x66bb6a);
    ground->graphics().drawRect(0, 0, 800, 120);
    pillar.addChild(ground);

    const unsigned colours[] = {0xffa726, 0xec407a, 0x42a5f5};
    auto overlay = rt::make<Overlay>(structure->pillar);
    for (int i = 0; i < 3; ++i) {
        std::string name = "tile" + std::to_string(i + 1);
        auto tile = place<omrik::force::PillarClip>(*structure, name.c_str(), 75 + i * 250, 200);
        drawTile(tile->graphics(), colours[i]);
        tile->setButtonMode(true);
        tile->attachEvent(rt::EventType::Click, [name, o = overlay.get()](rt::Event&) {
            rt::Log::line("[SAMPLE]: " + name);
            o->show();
        });
        pillar.addChild(tile);
    }
    pillar.invalidate();

    overlay->init(pillar, pillar.gameWidth, pillar.gameHeight);
    overlay->setPosition(pillar.gameWidth / 2.0, pillar.gameHeight / 2.0);
    overlay->attachEvent(Overlay::SHOW_FINISHED,
                         [](rt::Event&) { rt::Log::line("[SAMPLE]: overlay shown"); });
    overlay->attachEvent(Overlay::HIDE_FINISED,
                         [](rt::Event&) { rt::Log::line("[SAMPLE]: overlay hidden"); });
    overlay->attachEvent(Overlay::CLICKED, [o = overlay.get()](rt::Event&) {
        rt::Log::line("[SAMPLE]: overlay clicked");
        o->hide();
    });

    if (!script.empty()) {
        rt::ScriptRunner runner(engine);
        return runner.runFile(script) ? 0 : 1;
    }
    engine.run();
    return 0;
}
