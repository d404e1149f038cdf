/*
 * Draws short bursts of particles on a screen. Each burst picks a random count, has spawn() add
 * that many clips, places them at random and gives each a tween whose end calls OnGlitterComplete
 * to remove it. The tween callbacks hold weak pointers, so they do not keep a particle alive after
 * its screen has let it go.
 */
#include "cls/utils/Glitter.h"

#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Use.h"
#include "runtime/tween/Tween.h"

namespace cls::utils {
namespace {

// Only its address matters: together with the name it makes the key, so wiring a screen again
// finds the same listener.
const char kOwner = 0;
rt::ListenerKey tapKey() { return rt::ListenerKey(&kOwner, "AddNewGlitter2"); }

} // namespace

rt::Connection Glitter::listen(rt::Container& screen) {
    // The screen owns the listener, so the raw pointer is valid whenever it runs.
    rt::Container* s = &screen;
    return screen.addEventListener(rt::EventType::Click, tapKey(), [s](rt::Event& e) {
        auto* m = dynamic_cast<rt::MouseEvent*>(&e);
        if (!m) return;
        // The event carries stage coordinates, while particles are placed in the screen's own.
        rt::Point p = s->globalToLocal({m->stageX, m->stageY});
        AddNewGlitter2(*s, p.x, p.y);
    });
}

double Glitter::randomR(double min, double max) { return Use::randomRange(min, max); }

rt::Point Glitter::GetLocalToGlobalPos(const rt::DisplayObject& m) {
    // A position is relative to the parent, so the parent converts it; without one there is
    // nothing to convert.
    if (!m.parent()) return {m.x(), m.y()};
    return m.parent()->localToGlobal({m.x(), m.y()});
}

rt::DisplayObjectPtr Glitter::spawn(rt::Container& screen, bool mouseOff) {
    auto g = AssetLibrary::get().create(kSymbol);
    if (!g) return nullptr;
    if (mouseOff) Use::buttonStatus(*g, false, false);
    screen.addChild(g);
    return g;
}

void Glitter::OnGlitterComplete(const std::weak_ptr<rt::DisplayObject>& particle) {
    auto g = particle.lock();
    // The particle may be gone, or already off its parent, when the tween ends; both cases do
    // nothing.
    if (g && g->parent()) g->parent()->removeChild(*g);
}

void Glitter::AddNewGlitter2(rt::Container& screen, double px, double py) {
    int count = int(randomR(5, 10));
    for (int i = 0; i < count; ++i) {
        auto g = spawn(screen, true);
        // A missing symbol would fail for the rest of the burst too, so the loop ends here.
        if (!g) return;
        // The draw moves in whole steps from the minimum: floor(r * 1.4) is 0 or 1, giving 0.1, or
        // 1.1 once r reaches about 0.714.
        g->setScale(randomR(0.1, 0.5));
        g->setX(randomR(px, px + 30));
        g->setY(randomR(py, py + 30));
        double toX = randomR(px - 100, px + 100);
        double toY = randomR(py - 100, py + 100);
        std::weak_ptr<rt::DisplayObject> weak = g;
        rt::Tween::to(g, 1, {{"alpha", 0}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"x", toX}, {"y", toY}},
                      {.onComplete = [weak] { OnGlitterComplete(weak); }});
    }
}

void Glitter::AddNewGlitter1(rt::Container& screen, const rt::DisplayObject& m) {
    int count = int(randomR(20, 50));
    rt::Point q = GetLocalToGlobalPos(m);
    for (int i = 0; i < count; ++i) {
        auto g = spawn(screen, true);
        if (!g) return;
        g->setScale(randomR(0.1, 0.5));
        g->setX(randomR(q.x, q.x + m.width() + 30));
        g->setY(randomR(q.y, q.y + m.height() + 30));
        std::weak_ptr<rt::DisplayObject> weak = g;
        rt::Tween::to(g, 1, {{"alpha", 0}, {"scaleX", 2.5}, {"scaleY", 1.5}, {"y", 0}},
                      {.onComplete = [weak] { OnGlitterComplete(weak); }});
    }
}

void Glitter::AddNewGlitterS(rt::Container& screen) {
    int count = int(randomR(20, 50));
    for (int i = 0; i < count; ++i) {
        auto g = spawn(screen, true);
        if (!g) return;
        g->setScale(randomR(0.1, 0.8));
        // With a = 100 and r = 0.5, x below becomes floor(0.5 * -349) + 100 = -75.
        double a = randomR(0, 500);
        double b = randomR(0, 500);
        // Reversed bounds, as the effect has always drawn them: x from -249 to a - 1, y from b + 1 to 749.
        g->setX(randomR(a, -250));
        g->setY(randomR(750, b));
        std::weak_ptr<rt::DisplayObject> weak = g;
        // The target is read after y is set, so each particle rises 500 from its own start.
        rt::Tween::to(g, 2.5, {{"alpha", 0}, {"scaleX", 2.5}, {"scaleY", 2.5}, {"y", g->y() - 500}},
                      {.onComplete = [weak] { OnGlitterComplete(weak); }});
    }
}

void Glitter::AddNewGlitter(rt::Container& screen, const rt::DisplayObject& m) {
    int count = int(randomR(20, 30));
    for (int i = 0; i < count; ++i) {
        auto g = spawn(screen, false);
        if (!g) return;
        g->setScale(randomR(0.1, 0.4));
        // For a clip at x = 100 and 60 wide this gives 70 to 160. The clip's x counts in its
        // parent's coordinates, so it should be a direct child of the screen.
        g->setX(randomR(m.x() - m.width() / 2, m.x() + m.width()));
        g->setY(randomR(m.y() - m.height() / 2, m.y() + m.height()));
        std::weak_ptr<rt::DisplayObject> weak = g;
        rt::Tween::to(g, 1.5, {{"alpha", 0.2}},
                      {.ease = rt::Ease::SineOut, .onComplete = [weak] { OnGlitterComplete(weak); }});
    }
}

} // namespace cls::utils
