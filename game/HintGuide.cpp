#include "HintGuide.h"

#include "cls/data/Repository.h"
#include "cls/screens/Level0Screen.h"
#include "cls/screens/Level10Screen.h"
#include "cls/screens/Level11Screen.h"
#include "cls/screens/Level12Screen.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/LevelShell.h"
#include "cls/screens/WeighingScreen.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <sstream>
#include <vector>

namespace {

using cls::data::Repository;
using cls::screens::Level0Screen;
using cls::screens::Level10Screen;
using cls::screens::Level11Screen;
using cls::screens::Level12Screen;
using cls::screens::Level2Screen;
using cls::screens::Level6Screen;
using cls::screens::Level7Screen;
using cls::screens::LevelScreen;
using cls::screens::LevelShell;
using cls::screens::WeighingScreen;
using Own = std::optional<rt::HintTarget>;

std::string num(int n) { return std::to_string(n); }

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

// The middle of what is drawn of a button, a good or a drop zone.
rt::HintTarget centre(const rt::DisplayObject& d, std::string what) {
    const rt::Rect r = d.getBounds();
    return {{r.x + r.width / 2, r.y + r.height / 2}, std::move(what)};
}

// Only what a finger can reach: shown, with a size, its middle on the screen.
Own shownCentre(const rt::DisplayObjectPtr& root, const std::string& path, std::string what) {
    auto d = child(root, path);
    if (!d || !onScreen(*d)) return std::nullopt;
    const rt::Rect r = d->getBounds();
    const rt::Stage& stage = *d->stage();
    auto target = centre(*d, std::move(what));
    if (r.width <= 0 || r.height <= 0 || target.at.x < 0 || target.at.y < 0 ||
        target.at.x >= stage.stageWidth() || target.at.y >= stage.stageHeight())
        return std::nullopt;
    return target;
}

// The hub: the list card put away, the next aisle of the list found in the side panel, and its
// button once the hub stands at that aisle.
Own hub(const LevelScreen& h, const rt::ContainerPtr& root) {
    if (h.checkoutUnlocked()) return std::nullopt;
    if (auto card = shownCentre(root, "list", "LevelScreen: the list card")) return card;
    const auto& list = h.requiredItemsArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int n = list[i];
        if (Repository::levelCompletedStatus(n)) continue;
        const int slot = static_cast<int>(i) + 1;
        if (auto panel = child(root, "slide"); !panel || !onScreen(*panel)) return std::nullopt;
        if (h.currentScreen() == LevelScreen::aisleOf(n))
            return shownCentre(root, "lvl.level" + num(n) + "_btn", "LevelScreen: the aisle's button");
        if (slot > h.currentSlideItem() + 1)
            return shownCentre(root, "slide.down_btn", "LevelScreen: the panel's arrows");
        if (slot < h.currentSlideItem())
            return shownCentre(root, "slide.up_btn", "LevelScreen: the panel's arrows");
        return shownCentre(root, "slide.btnItems.item" + num(slot), "LevelScreen: the aisle in the panel");
    }
    return std::nullopt;
}

// Level 0: the cart, then the carrier shown.
Own level0(const Level0Screen& level, const rt::ContainerPtr& root) {
    if (level.btnSelectedNum() == 0) return shownCentre(root, "btn2", "Level0Screen: the cart's button");
    return shownCentre(root, "item" + num(level.btnSelectedNum()), "Level0Screen: the carrier");
}

// Levels 1 and 5: the product's key on the scale, on its page.
Own weighing(const WeighingScreen& level, const rt::ContainerPtr& root) {
    if (level.step() != 2) return std::nullopt;
    const std::string name = level.currentClassName() + " step 2: ";
    if (auto key =
            shownCentre(root, "prompt_cantar.btn" + num(level.selectedItem()), name + "the product's key"))
        return key;
    return shownCentre(root, "prompt_cantar.next", name + "the keys' page");
}

// Level 2: the wanted toy, its close-up, then each part from the tray onto its shadow.
Own toys(const Level2Screen& level, const rt::ContainerPtr& root) {
    if (level.step() == 1) {
        if (level.selectedItem() == 0)
            return shownCentre(root, "item" + num(level.requiredItem()),
                               "Level2Screen step 1: the wanted toy");
        return shownCentre(root, "prompt_toys.toys", "Level2Screen step 1: the close-up");
    }
    if (level.selectedPart() != 0)
        return shownCentre(root, "prompt_toys.toys.shadow" + num(level.selectedPart()),
                           "Level2Screen step 2: the part onto its shadow");
    for (int p = 1; p <= Level2Screen::kParts; ++p)
        if (auto part = shownCentre(root, "prompt_toys.slider.part" + num(p), "Level2Screen step 2: a part"))
            return part;
    return std::nullopt;
}

// Levels 6 and 7: the wanted item, carried to the shopper.
template <class L> Own findItem(const L& level, const rt::ContainerPtr& root, bool carrying) {
    if (level.step() != level.pickStep() || level.delivered()) return std::nullopt;
    const std::string name = level.currentClassName() + " step " + num(level.pickStep()) + ": ";
    if (carrying) return shownCentre(root, "character", name + "the item to the shopper");
    return shownCentre(root, "item" + num(level.requiredItem()), name + "the wanted item");
}

// Level 10: the second garment of each pair is the one she wants.
Own dressUp(const Level10Screen& level, const rt::ContainerPtr& root) {
    if (level.trying()) return std::nullopt;
    for (int pair = 1; pair <= Level10Screen::kPairs; ++pair)
        if (!level.pairDone(pair))
            return shownCentre(root, "item" + num(2 * pair), "Level10Screen: the right garment");
    return std::nullopt;
}

// Level 11: each category, its first option, the close button.
Own makeOver(const Level11Screen& level, const rt::ContainerPtr& root) {
    if (auto close = shownCentre(root, "close_btn", "Level11Screen: the close button")) return close;
    if (const int open = level.selectedBtnNum(); open != 0 && !level.categoryDone(open))
        if (auto option = shownCentre(root, "item" + num(open) + "btn1", "Level11Screen: an option"))
            return option;
    for (int c = 1; c <= Level11Screen::kCategories; ++c)
        if (!level.categoryDone(c)) return shownCentre(root, "btn" + num(c), "Level11Screen: a category");
    return std::nullopt;
}

// The checkout: each good onto the belt, the payment's choice, the code's digits, the cash pieces
// after the first, the done button.
Own checkout(const Level12Screen& level, const rt::ContainerPtr& root, int payment) {
    const std::string step = "Level12Screen step " + num(level.step()) + ": ";
    switch (level.step()) {
    case 2:
        // The good in hand goes to its belt slot, which shows only once it is there.
        if (level.hasDrag())
            if (auto zone = child(root, "items.item" + num(level.currentItemNumber()) + ".hitZone"))
                return centre(*zone, step + "the good onto its belt slot");
        return std::nullopt;
    case 5:
        return shownCentre(root, "prompt_pay.btn" + num(payment),
                           step + (payment == 1 ? "the card button" : "the cash button"));
    case 6: {
        auto bubble = child(root, "prompt_pay.message");
        if (level.currentPinNumber() > Level12Screen::kPinDigits || level.randomPinNum() < 1 || !bubble ||
            !onScreen(*bubble))
            return std::nullopt;
        return shownCentre(root, "prompt_pay.pos.btn" + num(level.randomPinNum()),
                           step + "the digit the bubble shows");
    }
    case 7:
        // The hand shows the first piece only; each piece goes to the drawer slot of its number.
        if (level.hasEventListener(rt::EventType::MouseMove)) {
            if (auto slot = child(root, "prompt_pay.casa.sertar.item" + num(level.currentItemNumber())))
                return centre(*slot, step + "the piece into its drawer slot");
            return std::nullopt;
        }
        for (int i = 1; i <= Level12Screen::kCashPieces; ++i)
            if (auto piece = shownCentre(root, "prompt_pay.casa.cash.item" + num(i), step + "the next piece"))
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
    // The drag rule follows the finger with a move listener on the level itself.
    auto carrying = [top] {
        auto level = std::dynamic_pointer_cast<LevelShell>(top());
        return level && level->hasEventListener(rt::EventType::MouseMove);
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
    guide.carrying = carrying;
    guide.ownTarget = [top, payment, carrying]() -> Own {
        auto screen = top();
        if (auto level = std::dynamic_pointer_cast<Level12Screen>(screen))
            return checkout(*level, screen, payment);
        if (auto h = std::dynamic_pointer_cast<LevelScreen>(screen)) return hub(*h, screen);
        if (auto level = std::dynamic_pointer_cast<Level0Screen>(screen)) return level0(*level, screen);
        if (auto level = std::dynamic_pointer_cast<WeighingScreen>(screen)) return weighing(*level, screen);
        if (auto level = std::dynamic_pointer_cast<Level2Screen>(screen)) return toys(*level, screen);
        if (auto level = std::dynamic_pointer_cast<Level6Screen>(screen))
            return findItem(*level, screen, carrying());
        if (auto level = std::dynamic_pointer_cast<Level7Screen>(screen))
            return findItem(*level, screen, carrying());
        if (auto level = std::dynamic_pointer_cast<Level10Screen>(screen)) return dressUp(*level, screen);
        if (auto level = std::dynamic_pointer_cast<Level11Screen>(screen)) return makeOver(*level, screen);
        return std::nullopt;
    };
    return guide;
}
