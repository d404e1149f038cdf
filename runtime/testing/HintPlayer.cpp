/*
 * Plays the game by turning the guide's answers into queued pointer input and stepping the engine
 * frame by frame. playUntil repeats act until the wanted screen comes up, a fault is set or the
 * frames run out; act picks one aim and hands it to pressAt or carryTo. A press that picked
 * something up stays down between rounds, which pressed_ remembers. Input is only queued, so a
 * frame has to run before its effect can be asked for.
 */
#include "runtime/testing/HintPlayer.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

using K = InputEvent::Kind;

std::string xy(Point p) { return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)); }
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

HintPlayer::HintPlayer(Engine& engine, HintGuide guide) : engine_(engine), guide_(std::move(guide)) {}

void HintPlayer::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_.frame(engine_.frameMs());
        ++report_.frames;
    }
}

void HintPlayer::note(std::string what) {
    recent_.push_back(std::move(what));
    if (recent_.size() > kKeptActions) recent_.pop_front();
}

HintReport HintPlayer::playUntil(const std::string& screen, std::uint64_t limitMs) {
    report_ = {};
    recent_.clear();
    lastAim_.reset();
    // Rounded up to whole frames: 1010 ms at 40 ms a frame is 25.25, so 26. The loop compares only
    // between rounds, so the last round may run a little past the limit. A limit of 0 plays
    // nothing and ends in the "not reached" fault.
    const auto limit =
        static_cast<std::uint64_t>(std::ceil(static_cast<double>(limitMs) / engine_.frameMs()));
    const bool drawing = engine_.drawsEveryFrame();
    engine_.setDrawEveryFrame(false);
    bool left = false;
    while (report_.fault.empty() && report_.frames < limit) {
        const std::string now = guide_.screen ? guide_.screen() : std::string();
        // Standing on the wanted screen at the start does not count; another one (or none) must
        // have been seen first.
        if (now != screen) {
            left = true;
        } else if (left) {
            report_.finished = true;
            break;
        }
        act();
    }
    // A press still held at the end is let go, or whatever runs next would start with the pointer
    // down.
    if (pressed_) {
        engine_.queueInput({K::PointerUp, engine_.pointer().position()});
        frames(1);
        pressed_ = false;
    }
    engine_.setDrawEveryFrame(drawing);
    // A fault set by act says more than the time limit does, so it is kept.
    if (!report_.finished && report_.fault.empty()) {
        const auto hand = guide_.hint ? guide_.hint() : std::nullopt;
        report_.fault = screen + " was not reached within " + std::to_string(limitMs / 1000) + " s (" +
                        (guide_.screen ? guide_.screen() : std::string("?")) + " shows the hand " +
                        (hand ? "at " + xy(*hand) : std::string("nowhere")) + ")";
    }
    report_.lastActions.assign(recent_.begin(), recent_.end());
    return report_;
}

void HintPlayer::act() {
    const bool carrying = guide_.carrying && guide_.carrying();
    std::optional<Point> aim;
    std::string what = "the hand";
    if (auto hand = guide_.hint ? guide_.hint() : std::nullopt) {
        aim = *hand;
    } else if (auto own = guide_.ownTarget ? guide_.ownTarget() : std::nullopt) {
        aim = own->at;
        what = own->what;
        if (std::find(report_.ownTargets.begin(), report_.ownTargets.end(), what) == report_.ownTargets.end())
            report_.ownTargets.push_back(what);
    }
    if (!aim) {
        // Nothing to do yet; a child holding something moves the finger a little meanwhile.
        if (carrying) {
            // The finger goes 3 to the right for one frame; the move back is handled by the first
            // frame of the pause below.
            const Point p = engine_.pointer().position();
            engine_.queueInput({K::PointerMove, {p.x + 3, p.y}});
            frames(1);
            engine_.queueInput({K::PointerMove, p});
        }
        // A round without an aim restarts the stuck clock, even if the hand comes back to the same
        // point.
        lastAim_.reset();
        frames(kPauseFrames);
        return;
    }
    // Less than 2 apart is the same place. lastAim_ keeps the first point rather than the latest,
    // so a slow drift adds up and counts as a new aim. At 40 ms a frame the fault comes once more
    // than 500 frames have passed since aimSince_.
    if (lastAim_ && distance(*lastAim_, *aim) < 2) {
        if (static_cast<double>(report_.frames - aimSince_) * engine_.frameMs() > kStuckMs) {
            report_.fault = (guide_.screen ? guide_.screen() : std::string()) + ": " + what +
                            " has stood at " + xy(*aim) + " for " +
                            std::to_string(static_cast<int>(kStuckMs / 1000)) + " s and " +
                            (carrying ? "carrying there" : "pressing there") + " does nothing";
            return;
        }
    } else {
        lastAim_ = aim;
        aimSince_ = report_.frames;
    }
    if (carrying)
        carryTo(*aim, what);
    else
        pressAt(*aim, what);
    frames(kPauseFrames);
}

void HintPlayer::pressAt(Point at, const std::string& what) {
    // Held, yet nothing is carried any more: the old press must end first, or the next one would
    // not be a fresh press.
    if (pressed_) {
        engine_.queueInput({K::PointerUp, engine_.pointer().position()});
        frames(1);
        pressed_ = false;
    }
    engine_.queueInput({K::PointerMove, at});
    engine_.queueInput({K::PointerDown, at});
    frames(1);
    pressed_ = true;
    // Asked only after the frame in which the game handled the press; before it the answer would
    // still be the old one.
    if (guide_.carrying && guide_.carrying()) {
        note("press " + xy(at) + " (" + what + "): picked up");
        return;
    }
    engine_.queueInput({K::PointerUp, at});
    frames(1);
    pressed_ = false;
    note("tap " + xy(at) + " (" + what + ")");
}

void HintPlayer::carryTo(Point to, const std::string& what) {
    constexpr int kMoves = 8;
    Point from = engine_.pointer().position();
    // Already there: the finger comes from a little aside, so the drop is tried on a move.
    if (distance(from, to) < 4) from = {to.x + 40, to.y};
    engine_.queueInput({K::PointerMove, from});
    frames(1);
    // One frame for each move, so the game sees every point on the way: from 40 aside the
    // distances left are 35, 30 and so on down to 0.
    for (int i = 1; i <= kMoves; ++i) {
        const double t = double(i) / kMoves;
        engine_.queueInput({K::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        frames(1);
    }
    // Something can follow the pointer without a press of ours; then the moves alone have to do,
    // and no release is sent.
    if (pressed_) {
        engine_.queueInput({K::PointerUp, to});
        frames(1);
        pressed_ = false;
    }
    note("carry to " + xy(to) + " (" + what + ")");
}

} // namespace rt
