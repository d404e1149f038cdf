/*
 * Opens the kit's more-games and interstitial panels on the stage, at once when a panel is ready
 * and otherwise after a preload. A show that has to wait notes the panel's closeCount as its
 * promise and leaves a listener; the ready handler removes that listener, compares the counts, and
 * only then shows the panel and rearranges its layout. start() has to run before a show, because
 * it builds the shared kit, and refused() turns shows away until then.
 */
#include "cls/utils/CrossPromo.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Loading.h"
#include "cls/utils/Message.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/XMLInfo.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "runtime/app/Device.h"
#include "runtime/core/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace cls::utils {
namespace {

using more_games::CrossPromotion;
using Repo = data::Repository;

// The wrapper's own listeners on the kit's panels, each under one key, so adding twice adds once.
const rt::ListenerKey kMgReady{&CrossPromo::_addCrossPromotion, "mgReady"};
const rt::ListenerKey kMgAvailable{&CrossPromo::_addCrossPromotion, "mgAvailable"};
const rt::ListenerKey kMgClosed{&CrossPromo::_addCrossPromotion, "mgClosed"};
// Two ready keys, because a random show waits for EVENT_AVAILABLE and a plain one for
// EVENT_LOADED.
const rt::ListenerKey kIntReadyLoaded{&CrossPromo::_addCrossPromotion, "intReadyLoaded"};
// Separate from kIntAvailable: both listen to EVENT_AVAILABLE on the same panel, and one shared
// key would hold only one of the two handlers.
const rt::ListenerKey kIntReadyAvailable{&CrossPromo::_addCrossPromotion, "intReadyAvailable"};
const rt::ListenerKey kIntAvailable{&CrossPromo::_addCrossPromotion, "intAvailable"};
const rt::ListenerKey kIntClosed{&CrossPromo::_addCrossPromotion, "intClosed"};

rt::ContainerPtr stageParent() {
    return Repo::STAGE_REF ? std::static_pointer_cast<rt::Container>(Repo::STAGE_REF->self()) : nullptr;
}

void on(rt::EventDispatcher& panel, std::string_view type, const rt::ListenerKey& key,
        std::function<void()> fn) {
    // The qualified call takes the dispatcher's own version, whatever the panel's class declares
    // under the same name.
    panel.rt::EventDispatcher::addEventListener(type, key, [fn = std::move(fn)](rt::Event&) { fn(); });
}

void off(rt::EventDispatcher& panel, std::string_view type, const rt::ListenerKey& key) {
    panel.rt::EventDispatcher::removeEventListener(type, key);
}

// The available and closed handlers of a panel: each says so, takes the busy indicator away and
// goes; a close also clicks.
void watch(more_games::Z_Panel& panel, const rt::ListenerKey& available, const char* availableLine,
           const rt::ListenerKey& closed, const char* closedLine) {
    // Weak, because the panel holds these handlers: a strong pointer inside them would keep the
    // panel alive through itself.
    std::weak_ptr<rt::EventDispatcher> weak = std::static_pointer_cast<rt::EventDispatcher>(panel.self());
    // The key is captured by reference and the line as a bare pointer, so both must outlive the
    // panel's listeners. The file's constant keys and string literals do; a temporary key would
    // dangle.
    on(panel, CrossPromotion::EVENT_AVAILABLE, available, [weak, &available, availableLine] {
        rt::Log::line(availableLine);
        Loading::destroy();
        if (auto p = weak.lock()) off(*p, CrossPromotion::EVENT_AVAILABLE, available);
    });
    on(panel, CrossPromotion::EVENT_CLOSE, closed, [weak, &closed, closedLine] {
        rt::Log::line(closedLine);
        Loading::destroy();
        sound::MusicSound::btnClickSound();
        if (auto p = weak.lock()) off(*p, CrossPromotion::EVENT_CLOSE, closed);
    });
}

// True means the caller must stop. The connection is tested first, so offline and without a kit
// only the connection message appears. With messageBox the player is told, otherwise only the log
// is.
bool refused(bool messageBox) {
    if (!Repo::internetStatus) {
        if (messageBox)
            Message::show(
                "No internet connection detected! Please turn ON your internet connection and try again!");
        else
            Tracer::log("[CROSSPROMO]:", "No internet connection to show ad!");
        return true;
    }
    if (!CrossPromo::_addCrossPromotion) {
        if (messageBox)
            Message::show("Isn't initialized yet! Please try again!");
        else
            Tracer::log("[CROSSPROMO]:", "Isn't initialized yet! Please try again later!");
        return true;
    }
    return false;
}

// A show promised while the panel loads is kept only until the panel is closed.
int mgPromise = -1, intPromise = -1;

} // namespace

CrossPromo::CrossPromo(Callback initFirstFunction, Callback initSecondFunction)
    : Placeholder("cls.utils::CrossPromo", {std::move(initFirstFunction), std::move(initSecondFunction)}) {
    setName("crossPromo");
}

// The promises go with the kit, as they are counts taken from its panels. Repo::ration keeps its
// last value.
void CrossPromo::reset() {
    _addCrossPromotion.reset();
    wr = hr = 0;
    mgPromise = intPromise = -1;
}

void CrossPromo::start() {
    // A second start keeps the kit that is there and only measures the screen again. Without a
    // stage the kit stays null and shows are refused.
    if (!_addCrossPromotion && Repo::STAGE_REF)
        _addCrossPromotion =
            std::make_unique<CrossPromotion>(*Repo::STAGE_REF, AppInfo::GameID, XMLInfo::CrossPromo_SWCXML);
    const auto& device = rt::Device::info();
    const double fw = device.screenResolutionX, fh = device.screenResolutionY;
    // The smaller ratio makes the whole stage fit the screen; wr and hr are then the screen's size
    // in stage units. With a 1000 x 500 stage on a 2000 x 1500 screen the ratio is min(2, 3) = 2,
    // so wr = 1000 and hr = 750.
    Repo::ration = std::min(fw / Repo::STAGE_WIDTH, fh / Repo::STAGE_HEIGHT);
    wr = fw / Repo::ration;
    hr = fh / Repo::ration;
}

void CrossPromo::showMoreGames() {
    if (refused(true)) return;
    auto& kit = *_addCrossPromotion;
    auto& panel = *kit.moreGames;
    Loading::show(7);
    if (panel.isReady()) {
        kit.showMoreGames(stageParent());
        Loading::destroy();
    } else {
        // The promise holds while the count stays the same: noted at 2, it is honoured at 2 and
        // dropped once a close has made it 3.
        mgPromise = panel.closeCount;
        kit.preloadMoreGames(Repo::STAGE_WIDTH, Repo::STAGE_HEIGHT);
    }
    on(panel, CrossPromotion::EVENT_LOADED, kMgReady, [] { onMoreGamesReady(); });
    watch(panel, kMgAvailable, "THIS WAS TRIGGERED for MG", kMgClosed, "moregames closed");
}

void CrossPromo::onMoreGamesReady() {
    auto& kit = *_addCrossPromotion;
    auto& panel = *kit.moreGames;
    // Removed before anything else, so one wait is answered once even if the panel reports loading
    // again.
    off(panel, CrossPromotion::EVENT_LOADED, kMgReady);
    Loading::destroy();
    // Closed while it loaded: the child no longer waits for it.
    const bool wanted = mgPromise == panel.closeCount;
    // Cleared only after the comparison above has used it; -1 means that no show is pending.
    mgPromise = -1;
    if (!wanted) return;
    Tracer::log("[CROSSPROMO]:", " Games in inventory: " + std::to_string(panel.slideList->gameList.size()));
    kit.showMoreGames(stageParent());
    fullScreenMoreGames();
}

void CrossPromo::showInterstitial() { showInterstitialFrom(false); }
void CrossPromo::showRandomInterstitial() { showInterstitialFrom(true); }

// The random choice matters only for a panel that is ready, which showR opens. After a wait both
// kinds go through onInterstitialReady and the kit's plain show.
void CrossPromo::showInterstitialFrom(bool random) {
    if (refused(false)) return;
    auto& kit = *_addCrossPromotion;
    auto& panel = *kit.interstitial;
    Loading::show();
    if (panel.isReady()) {
        if (random)
            panel.showR(stageParent());
        else
            kit.showInterstitial(stageParent(), 0);
        Loading::destroy();
    } else {
        intPromise = panel.closeCount;
        if (random)
            panel.preload(Repo::STAGE_WIDTH, Repo::STAGE_HEIGHT);
        else
            kit.preloadInterstitial(Repo::STAGE_WIDTH, Repo::STAGE_HEIGHT);
    }
    if (random)
        on(panel, CrossPromotion::EVENT_AVAILABLE, kIntReadyAvailable, [] { onInterstitialReady(); });
    else
        on(panel, CrossPromotion::EVENT_LOADED, kIntReadyLoaded, [] { onInterstitialReady(); });
    watch(panel, kIntAvailable, "THIS WAS TRIGGERED for Int", kIntClosed, "interstitial closed");
}

void CrossPromo::onInterstitialReady() {
    auto& kit = *_addCrossPromotion;
    auto& panel = *kit.interstitial;
    // Both ways of waiting end here: a show happens once, not again when the last picture arrives.
    off(panel, CrossPromotion::EVENT_LOADED, kIntReadyLoaded);
    off(panel, CrossPromotion::EVENT_AVAILABLE, kIntReadyAvailable);
    Loading::destroy();
    const bool wanted = intPromise == panel.closeCount;
    intPromise = -1;
    // The panel may already be up by the time the wait ends, and a second show on top of it is
    // skipped.
    if (!wanted || panel.isActive()) return;
    Tracer::log("[CROSSPROMO]:", " Interstitials in inventory: " + std::to_string(panel.length()));
    // The layout is changed only when the kit says that it showed the panel.
    if (kit.showInterstitial(stageParent(), 0)) fullScreenInterstitial();
}

// Rearranges the panel by child index, so it relies on the kit's order: 2 is the banner, 3 the
// grid, 4 the close button. It runs only after a show that had to wait.
void CrossPromo::fullScreenMoreGames() {
    auto& panel = *_addCrossPromotion->moreGames;
    auto& c = *panel.container;
    if (c.numChildren() < 5) return;
    auto banner = c.getChildAt(2);
    // Only a banner of exactly this size gets the new layout: on a stage 800 high it must be 800 /
    // 2 - 100 = 300 high. Any other size leaves the panel as the kit built it.
    if (banner->width() != Repo::STAGE_WIDTH || banner->height() != Repo::STAGE_HEIGHT / 2 - 100) return;
    Tracer::log("[CROSSPROMO]:", " Fullscreen more games presented!");
    c.getChildAt(0)->setVisible(false);
    auto& grid = *panel.slideList;
    grid.masking->setHeight(grid.masking->height() + 175);
    for (std::size_t i = 0; i < grid.gameList.size(); ++i) {
        auto& tile = *grid.gameList[i];
        // Four tiles make a row, and each row moves up 50 more than the one before: tiles 0 to 3
        // stay, 4 to 7 move by 50, 8 to 11 by 100.
        tile.setY(tile.y() - 50 * std::floor(static_cast<double>(i) / 4));
        auto bg = tile.getChildAt(0);
        bg->setHeight(bg->height() - 40);
        auto button = tile.getChildAt(2);
        button->setY(button->y() - 30);
        auto title = tile.getChildAt(4);
        title->setY(title->y() - 15);
        title->setHeight(title->height() - 50);
    }
    c.getChildAt(1)->setVisible(false);
    auto fill = rt::make<rt::Shape>();
    // The mask keeps the 24 colour bits and drops anything above them: 0xFF112233 becomes
    // 0x112233.
    fill->graphics().beginFill(XMLInfo::CrossPromo_COLORID & 0xFFFFFF);
    fill->graphics().drawRect(0, 0, Repo::STAGE_WIDTH, Repo::STAGE_HEIGHT);
    // Added to the panel after its container, so it covers what stays in there. The grid and the
    // banner are added later and lie above it.
    panel.addChild(fill);

    auto gridPtr = c.getChildAt(3);
    // Fetched before the grid moves to its new clip, since that move would shift the close button
    // to a lower index.
    auto closeButton = c.getChildAt(4);
    auto gridClip = rt::make<rt::MovieClip>();
    gridClip->addChild(gridPtr);
    gridClip->setScale(1.2);
    // Centred after scaling, so that the width read is the enlarged one: 600 on a stage of 1000
    // gives x = 500 - 300 = 200.
    gridClip->setX(Repo::STAGE_WIDTH / 2 - gridClip->width() / 2);
    panel.addChild(gridClip);
    gridClip->setY(gridClip->y() + 35);

    auto bannerClip = rt::make<rt::MovieClip>();
    bannerClip->addChild(banner);
    panel.addChild(bannerClip);

    auto closeClip = rt::make<rt::MovieClip>();
    closeClip->addChild(closeButton);
    // Inside the banner's clip and after the banner, so the button is drawn over it and moves with
    // it.
    bannerClip->addChild(closeClip);
    closeClip->setX(closeClip->x() + 5.5 * closeClip->width());
    closeClip->setY(closeClip->y() + closeClip->height() / 4);
}

void CrossPromo::fullScreenInterstitial() {
    auto& panel = *_addCrossPromotion->interstitial;
    auto& c = *panel.container;
    if (c.numChildren() < 4) return;
    auto holder = c.getChildAt(0);
    // As with the more-games panel, only an exact fit, here the full stage, is rearranged.
    if (holder->width() != Repo::STAGE_WIDTH || holder->height() != Repo::STAGE_HEIGHT) return;
    Tracer::log("[CROSSPROMO]:", " Fullscreen Interstitial presented!");
    auto black = rt::make<rt::Shape>();
    black->graphics().beginFill(0x000000);
    black->graphics().drawRect(0, 0, Repo::STAGE_WIDTH, Repo::STAGE_HEIGHT);
    c.addChild(black);
    c.getChildAt(1)->setMask(black);
    // Made transparent instead of being removed, so the close button is still child 3 below.
    c.getChildAt(1)->setAlpha(0);
    c.getChildAt(2)->setAlpha(0);
    holder->setPosition(holder->x() - 190, holder->y() - 150);
    auto closeButton = c.getChildAt(3);
    closeButton->setPosition(closeButton->x() + 160, closeButton->y() - 110);
}

} // namespace cls::utils
