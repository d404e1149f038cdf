#include "HintGuide.h"

#include "cls/screens/Level12Screen.h"
#include "cls/screens/LevelShell.h"
#include "runtime/display/Container.h"

#include <sstream>
#include <vector>

namespace {

using cls::screens::Level12Screen;
using cls::screens::LevelShell;

// The screen shown on top (dialogs aside), or null.
rt::ContainerPtr topScreen(const cls::ScreenManager& manager) {
    for (int i = manager.numChildren() - 1; i >= 0; --i) {
        auto child = manager.getChildAt(i);
        auto* content = child->asContainer();
        if (!child->visible() || !content || content->numChildren() == 0 || manager.isDialog(*child))
            continue;
        if (!manager.classNameOf(*child).empty()) return std::dynamic_pointer_cast<rt::Container>(child);
    }
    return nullptr;
}

// "a.b.c" below `root`, or null.
rt::DisplayObjectPtr child(const rt::DisplayObjectPtr& root, const std::string& path) {
    rt::DisplayObjectPtr at = root;
    std::stringstream ss(path);
    std::string name;
    while (at && std::getline(ss, name, '.')) {
        auto* c = at->asContainer();
        at = c ? c->getChildByName(name) : nullptr;
    }
    return at;
}

// Shown on the stage: it and every parent visible.
bool onScreen(const rt::DisplayObject& d) {
    if (!d.stage()) return false;
    for (const rt::DisplayObject* o = &d; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

// The centre of what is drawn of a button or a drop zone.
rt::HintTarget centre(const rt::DisplayObject& d, std::string what) {
    const rt::Rect r = d.getBounds();
    return {{r.x + r.width / 2, r.y + r.height / 2}, std::move(what)};
}

std::optional<rt::HintTarget> shownCentre(const rt::DisplayObjectPtr& root, const std::string& path,
                                          std::string what) {
    auto d = child(root, path);
    if (!d || !onScreen(*d)) return std::nullopt;
    return centre(*d, std::move(what));
}

std::optional<rt::HintTarget> checkout(const Level12Screen& level, const rt::ContainerPtr& root,
                                       int payment) {
    const std::string step = "Level12Screen step " + std::to_string(level.step()) + ": ";
    switch (level.step()) {
    case 2:
        // The good in hand goes to its belt slot, which shows only once it is there.
        if (level.hasDrag())
            if (auto zone =
                    child(root, "items.item" + std::to_string(level.currentItemNumber()) + ".hitZone"))
                return centre(*zone, step + "the good onto its belt slot");
        return std::nullopt;
    case 5: {
        const std::string button = "prompt_pay.btn" + std::to_string(payment);
        return shownCentre(root, button, step + (payment == 1 ? "the card button" : "the cash button"));
    }
    case 6:
        if (level.currentPinNumber() > Level12Screen::kPinDigits || level.randomPinNum() < 1 ||
            !child(root, "prompt_pay.message") || !onScreen(*child(root, "prompt_pay.message")))
            return std::nullopt;
        return shownCentre(root, "prompt_pay.pos.btn" + std::to_string(level.randomPinNum()),
                           step + "the digit the bubble shows");
    case 7:
        // The hand shows the first piece only; each piece goes to the drawer slot of its number.
        if (level.hasDrag() || level.hasEventListener(rt::EventType::MouseMove)) {
            if (auto slot =
                    child(root, "prompt_pay.casa.sertar.item" + std::to_string(level.currentItemNumber())))
                return centre(*slot, step + "the piece into its drawer slot");
            return std::nullopt;
        }
        for (int i = 1; i <= Level12Screen::kCashPieces; ++i)
            if (auto piece = shownCentre(root, "prompt_pay.casa.cash.item" + std::to_string(i),
                                         step + "the next piece"))
                return piece;
        return std::nullopt;
    case 9:
        return shownCentre(root, "done_btn", step + "the done button");
    default:
        return std::nullopt;
    }
}

} // namespace

rt::HintGuide hintGuide(std::shared_ptr<cls::ScreenManager> screens, const std::string& choice) {
    std::weak_ptr<cls::ScreenManager> weak = screens;
    const int payment = choice == "cash" ? 2 : 1;
    auto top = [weak]() -> rt::ContainerPtr {
        auto manager = weak.lock();
        return manager && manager->stage() ? topScreen(*manager) : nullptr;
    };
    rt::HintGuide guide;
    guide.screen = [weak, top] {
        auto manager = weak.lock();
        auto screen = top();
        return manager && screen ? manager->classNameOf(*screen) : std::string();
    };
    guide.hint = [top]() -> std::optional<rt::Point> {
        auto screen = top();
        auto hand = screen ? child(screen, "hint") : nullptr;
        if (!hand || !onScreen(*hand)) return std::nullopt;
        // The fingertip is the hand's origin.
        return hand->localToGlobal({0, 0});
    };
    guide.carrying = [top] {
        // The drag rule follows the finger with a move listener on the level itself.
        auto level = std::dynamic_pointer_cast<LevelShell>(top());
        return level && level->hasEventListener(rt::EventType::MouseMove);
    };
    guide.ownTarget = [top, payment]() -> std::optional<rt::HintTarget> {
        auto screen = top();
        if (auto level = std::dynamic_pointer_cast<Level12Screen>(screen))
            return checkout(*level, screen, payment);
        return std::nullopt;
    };
    return guide;
}
