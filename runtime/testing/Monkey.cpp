/*
 * Drives the engine with random input and judges the game after each step. run draws one event
 * after another; each queues input and steps the engine through frames, which turns a logged error
 * line into a fault, while checkScreens looks at what is shown and goHome tests the way back. The
 * first fault is kept in report_ and makes the helpers return early, so the run winds down from
 * wherever it is. The order of the draws from rng_ is what a seed replays: an added, dropped or
 * swapped draw changes every later event.
 */
#include "runtime/testing/Monkey.h"

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Container.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rt {
namespace {

using K = InputEvent::Kind;

std::string xy(Point p) { return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)); }

bool answersPointer(const DisplayObject& d) {
    return d.hasEventListener(EventType::Click) || d.hasEventListener(EventType::MouseDown) ||
           d.hasEventListener(EventType::MouseUp) || d.buttonMode();
}

// Whether a press at the object's centre reaches the object (or something inside it).
bool reaches(Stage& stage, const DisplayObject& d, Point at) {
    // Climbs from the object that was hit, so a hit on a label inside a button counts for the
    // button.
    for (const DisplayObject* hit = stage.hitTarget(at); hit; hit = hit->parent())
        if (hit == &d) return true;
    return false;
}

} // namespace

// The tap captures this object, so it must be removed before the object goes; the destructor does
// that. It only notes the first error line, since it runs in the middle of logging; frames makes
// the fault of it once the engine's frame has returned.
Monkey::Monkey(Engine& engine, MonkeyGuide guide) : engine_(engine), guide_(std::move(guide)) {
    tap_ = Log::addTap([this](std::string_view line) {
        if (firstError_.empty() && isErrorLine(line)) firstError_ = line;
    });
}

Monkey::~Monkey() { Log::removeTap(tap_); }

bool Monkey::isErrorLine(std::string_view line) {
    // Headless runs have no network: a probe or download that fails says so and is no fault.
    if (line.starts_with("[RUNTIME]: unreachable ") || line.starts_with("[RUNTIME]: download failed "))
        return false;
    // The first mark may stand anywhere in the line, the other two only at its start.
    return line.find("[ERROR]:") != std::string_view::npos || line.starts_with("[RUNTIME]:") ||
           line.starts_with("[SCRIPT]: error");
}

MonkeyReport Monkey::run(std::uint64_t seed, std::uint64_t count) {
    report_ = {};
    recent_.clear();
    firstError_.clear();
    // Two generators get the same seed: rng_ chooses the events, Random serves the game. Kept
    // apart, the number of draws the game makes does not shift the choice of events.
    rng_.seed(seed);
    Random::seed(seed);
    const bool drawing = engine_.drawsEveryFrame();
    engine_.setDrawEveryFrame(false);
    checkScreens();
    while (report_.fault.empty() && report_.events < count && engine_.stopSignal() == 0) {
        ++report_.events;
        event();
        checkScreens();
        // The second condition adds the trip at the end: 1000 events go home after 400, 800 and
        // 1000, and 800 events after 400 and 800, not twice at the end. With a count of 0 only the
        // check before the loop is made.
        if (report_.fault.empty() && (report_.events % kHomeEvery == 0 || report_.events == count)) goHome();
    }
    engine_.setDrawEveryFrame(drawing);
    report_.lastEvents.assign(recent_.begin(), recent_.end());
    return report_;
}

int Monkey::uniform(int lo, int hi) { return static_cast<int>(Random::wholeBetween(rng_, lo, hi)); }

Point Monkey::randomPoint() {
    const Stage& stage = engine_.stage();
    // x is drawn before y in a statement of its own, which keeps the order of the two draws plain.
    const double x = Random::between(rng_, 0, stage.stageWidth());
    return {x, Random::between(rng_, 0, stage.stageHeight())};
}

void Monkey::note(std::string what) {
    recent_.push_back("event " + std::to_string(report_.events) + ": " + std::move(what));
    if (recent_.size() > kKeptEvents) recent_.pop_front();
}

// Later faults are often results of the first, so only the first is kept.
void Monkey::fail(std::string why) {
    if (report_.fault.empty()) report_.fault = std::move(why);
}

std::string Monkey::describeShown() const {
    std::string out;
    for (const auto& s : guide_.shown()) out += (out.empty() ? "" : " over ") + s.className;
    return out.empty() ? "nothing" : out;
}

// No screen at all is accepted here, as are dialogs of different classes on top of each other. A
// dialog class is reported when its count reaches 2, so a third one adds nothing.
void Monkey::checkScreens() {
    std::vector<std::string> screens;
    std::map<std::string, int> dialogs;
    for (const auto& s : guide_.shown()) {
        if (!s.dialog)
            screens.push_back(s.className);
        else if (++dialogs[s.className] == 2)
            fail("two dialogs " + s.className + " are open at once (" + describeShown() + ")");
    }
    if (screens.size() > 1) fail("more than one screen is shown (" + describeShown() + ")");
}

// False also when a stop signal came, and then without a fault: callers must return on false and
// not take it for a finding. An error line logged between two frames is found after the next one.
bool Monkey::frames(int n) {
    for (int i = 0; i < n && report_.fault.empty(); ++i) {
        if (engine_.stopSignal() != 0) return false;
        engine_.frame(engine_.frameMs());
        ++report_.frames;
        if (!firstError_.empty()) fail("an error line was logged: " + firstError_);
    }
    return report_.fault.empty();
}

// Walks the display tree with a stack of its own. A hidden object is skipped with everything below
// it, since its children cannot show either. Whether something else lies over a button is not
// asked here; wayBack does ask that.
std::vector<Monkey::Target> Monkey::buttons() const {
    std::vector<Target> out;
    Stage& stage = engine_.stage();
    std::vector<DisplayObject*> todo{&stage};
    while (!todo.empty()) {
        DisplayObject* d = todo.back();
        todo.pop_back();
        if (!d->visible()) continue;
        if (d != &stage && d->isInteractive() && d->mouseEnabled() && answersPointer(*d)) {
            Rect r = d->getBounds();
            Point at{r.x + r.width / 2, r.y + r.height / 2};
            // An empty object has no centre to tap, and a centre on the right or bottom edge is
            // already outside: with a stage width of 800, x may be 799.5 but not 800.
            if (r.width > 0 && r.height > 0 && at.x >= 0 && at.y >= 0 && at.x < stage.stageWidth() &&
                at.y < stage.stageHeight())
                out.push_back({at, d->name().empty() ? std::string("(unnamed)") : d->name()});
        }
        if (auto* c = d->asContainer())
            for (auto& child : c->children()) todo.push_back(child.get());
    }
    return out;
}

// Looks only below the front scope, which is the topmost one, since a dialog there has to be
// closed before the screen under it can be used. With nothing shown it returns nothing and leaves
// `why` as it was.
std::optional<Monkey::Target> Monkey::wayBack(std::string* why) const {
    auto shown = guide_.shown();
    if (shown.empty()) return std::nullopt;
    Stage& stage = engine_.stage();
    std::vector<DisplayObject*> todo{shown.front().root.get()};
    while (!todo.empty()) {
        DisplayObject* d = todo.back();
        todo.pop_back();
        const bool named = std::find(guide_.homeButtons.begin(), guide_.homeButtons.end(), d->name()) !=
                           guide_.homeButtons.end();
        // Joins the reasons with "; ", so several blocked buttons fit in one fault line.
        auto said = [&](const std::string& reason) {
            if (why) *why += (why->empty() ? "" : "; ") + d->name() + " " + reason;
        };
        if (!d->visible()) {
            if (named) said("is hidden");
            continue;
        }
        if (named) {
            Rect r = d->getBounds();
            Point at{r.x + r.width / 2, r.y + r.height / 2};
            // The scale is asked for as well as the bounds, so a button shrunk to nothing is
            // reported as such and not as covered.
            if (r.width <= 0 || r.height <= 0 || d->scaleX() == 0 || d->scaleY() == 0)
                said("has no size (scale " + std::to_string(d->scaleX()) + ")");
            else if (reaches(stage, *d, at))
                return Target{at, d->name()};
            else if (DisplayObject* hit = stage.hitTarget(at))
                said("is covered by " + hit->path());
        }
        if (auto* c = d->asContainer())
            for (auto& child : c->children()) todo.push_back(child.get());
    }
    return std::nullopt;
}

// Down and up go into separate frames, so the game sees the pointer held for one frame. The note
// is written first, so that a fault in either frame has this tap among its last events.
void Monkey::tapAt(Point at, const std::string& what) {
    note("tap " + xy(at) + (what.empty() ? "" : " " + what));
    engine_.queueInput({K::PointerMove, at});
    engine_.queueInput({K::PointerDown, at});
    if (!frames(1)) return;
    engine_.queueInput({K::PointerUp, at});
    frames(1);
}

Point Monkey::aim(const std::vector<Target>& targets, int buttonsInThree) {
    // The draw gives 0, 1 or 2: with buttonsInThree at 2, only a 2 leads to a random point.
    // Without targets the draw is skipped, which is still repeatable because the same seed brings
    // the same targets.
    if (targets.empty() || uniform(0, 2) >= buttonsInThree) return randomPoint();
    return targets[static_cast<std::size_t>(uniform(0, int(targets.size()) - 1))].at;
}

void Monkey::drag() {
    auto targets = buttons();
    // Drags start on a button in two cases of three and end on one in one of three. Both aims use
    // the list gathered before the press.
    Point from = aim(targets, 2), to = aim(targets, 1);
    const int steps = uniform(2, 10);
    note("drag " + xy(from) + " to " + xy(to) + " in " + std::to_string(steps) + " moves");
    engine_.queueInput({K::PointerMove, from});
    engine_.queueInput({K::PointerDown, from});
    if (!frames(1)) return;
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Evenly spaced points, the last one exactly at `to`: with 4 steps they lie at a quarter,
        // a half, three quarters and the end.
        engine_.queueInput({K::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        if (!frames(1)) return;
    }
    engine_.queueInput({K::PointerUp, to});
    frames(1);
}

void Monkey::burst() {
    Point at = aim(buttons(), 2);
    const int taps = uniform(2, 6);
    // Half of the bursts put all their presses and releases into the queue of a single frame, the
    // other half play one pair a frame.
    const bool oneFrame = uniform(0, 1) == 0;
    note("burst of " + std::to_string(taps) + " taps at " + xy(at) + (oneFrame ? " in one frame" : ""));
    engine_.queueInput({K::PointerMove, at});
    for (int i = 0; i < taps; ++i) {
        engine_.queueInput({K::PointerDown, at});
        engine_.queueInput({K::PointerUp, at});
        if (!oneFrame && !frames(1)) return;
    }
    if (oneFrame) frames(1);
}

void Monkey::waitRandom() {
    // 0 to 74 gives 1 to 4 frames, 75 to 95 gives 5 to 45, and 96 to 99 gives 45 to 240.
    const int r = uniform(0, 99);
    // Mostly short, so the walk stays quick; now and then long enough for an animation to end.
    const int n = r < 75 ? uniform(1, 4) : r < 96 ? uniform(5, 45) : uniform(45, 240);
    note("wait " + std::to_string(n) + " frames");
    frames(n);
}

void Monkey::event() {
    // Out of 100 draws, 25 tap anywhere, 30 tap a button, 11 drag, 7 are bursts, 6 press Back, 3
    // deactivate and 18 wait. The limits below add up, so changing one share moves the next one
    // too.
    const int r = uniform(0, 99);
    if (r < 25) {
        tapAt(randomPoint(), "");
    } else if (r < 55) {
        auto targets = buttons();
        if (targets.empty()) return tapAt(randomPoint(), "");
        const auto& t = targets[uniform(0, int(targets.size()) - 1)];
        tapAt(t.at, t.name);
    } else if (r < 66) {
        drag();
    } else if (r < 73) {
        burst();
    } else if (r < 79) {
        note("key back");
        engine_.queueInput({K::Key, {}, KeyCode::Back});
        frames(1);
    } else if (r < 82) {
        const int away = uniform(1, 90);
        note("deactivate for " + std::to_string(away) + " frames");
        engine_.queueInput({K::Deactivate, {}});
        // Frames go on while the game is deactivated, so what it does in that state is tested as
        // well.
        if (!frames(away)) return;
        engine_.queueInput({K::Activate, {}});
        frames(1);
    } else {
        waitRandom();
    }
}

void Monkey::goHome() {
    ++report_.tripsHome;
    for (int step = 0; step < kHomeSteps; ++step) {
        auto shown = guide_.shown();
        // Home alone is enough only with nothing above it: a dialog over the home screen makes two
        // scopes, and the trip goes on.
        const bool home = shown.size() == 1 && shown.front().className == guide_.homeScreen;
        if (home) return;
        // A second of game time after each tap: transitions and walks settle in that.
        if (auto back = wayBack())
            tapAt(back->at, "home " + back->name);
        else
            note("home: wait");
        // A step with a tap takes 32 frames, two in tapAt and 30 here; one without takes 30.
        if (!frames(30)) return;
        checkScreens();
        if (!report_.fault.empty()) return;
    }
    std::string why;
    // Searches once more only to collect the reasons; the result itself is not needed.
    wayBack(&why);
    fail(guide_.homeScreen + " is not reachable: after " + std::to_string(kHomeSteps) +
         " steps back the game shows " + describeShown() + (why.empty() ? "" : " (" + why + ")"));
}

} // namespace rt
