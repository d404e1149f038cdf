/*
 * Builds the structure's parts in an order that matters: the core first, then the managers that
 * depend on it, and the core's place in the display tree last. The two clip makers call the kind
 * functions stored on the core and cast what they return, so a caller must be ready for null.
 */
#include "omrik/will/Structure.h"

#include "omrik/force/Pillar.h"

#include "runtime/display/Shape.h"

namespace omrik::will {

wit::CorePtr Structure::NORMAL_PILLAR(int width, int height) {
    return rt::make<force::Pillar>(width, height);
}

Structure::Structure(int width, int height, PillarClass pillar_class) {
    pillar = pillar_class ? pillar_class(width, height) : NORMAL_PILLAR(width, height);
    // ScreenManager's constructor reads pillar and calls createCoreClip() on this half-built
    // object, so pillar must already be set here.
    screenManager = std::make_unique<screen::ScreenManager>(*this);
    soundManager = std::make_shared<wit::sound::SoundManager>();
    pillar->soundManager = soundManager;
    addChild(pillar);
}

Structure::~Structure() = default;

force::PillarClipPtr Structure::createGameClip() const {
    if (!pillar->baseclip) return nullptr;
    return std::dynamic_pointer_cast<force::PillarClip>(pillar->baseclip(pillar));
}

force::gist::CoreMovieClipPtr Structure::createCoreClip() const {
    if (!pillar->coreclip) return nullptr;
    return std::dynamic_pointer_cast<force::gist::CoreMovieClip>(pillar->coreclip());
}

void Structure::addCross(rt::Container& parent, double x, double y, unsigned color) {
    auto cross = rt::make<rt::Shape>();
    cross->graphics().lineStyle(2, color);
    cross->graphics().moveTo(-25, 0);
    cross->graphics().lineTo(25, 0);
    cross->graphics().moveTo(0, -25);
    cross->graphics().lineTo(0, 25);
    cross->setPosition(x, y);
    parent.addChild(cross);
}

} // namespace omrik::will
