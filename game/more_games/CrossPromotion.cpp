/*
 * Wires the kit together and forwards the game's calls to its two panels. The constructor fills
 * the shared statics, builds the panels and points them back at the facade; the preload calls
 * queue work on the network controller and, when asked, leave a one-time listener that shows the
 * panel once it reports loaded. Those listeners capture the facade, so the destructor cuts them
 * before anything else. reset clears the shared state between runs.
 */
#include "more_games/CrossPromotion.h"

#include "more_games/FakeLoader.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_Settings.h"
#include "omrik/wit/utils/Timekeeper.h"

#include "runtime/core/Log.h"

namespace more_games {

// Null before the first facade and after reset, so code such as GameBox and FakeLoader tests them
// before use. A later facade replaces all three.
std::shared_ptr<Z_Assets> CrossPromotion::assets;
std::shared_ptr<APKManager> CrossPromotion::apk;
std::shared_ptr<TrackManager> CrossPromotion::tracker;

namespace {

// The host is expected without a trailing slash, as one is added here.
std::string feedAt(const std::string& host, const char* file) { return host + "/moregames/" + file; }

} // namespace

std::string CrossPromotion::xml_google() {
    return feedAt(Z_Settings::current().partnerHost, "moregames_config.xml");
}
std::string CrossPromotion::xml_amazon() {
    return feedAt(Z_Settings::current().partnerHost, "moregames_config_amazon.xml");
}
std::string CrossPromotion::xml_test() {
    return feedAt(Z_Settings::current().partnerHost, "moregames_config_test.xml");
}
std::string CrossPromotion::xml_dravin() {
    return feedAt(Z_Settings::current().networkHost, "moregames_config.xml");
}
std::string CrossPromotion::xml_dravin2() {
    return feedAt(Z_Settings::current().networkHost, "moregames_config_v2.xml");
}
std::string CrossPromotion::xml_yelmar() {
    return feedAt(Z_Settings::current().networkHost, "moregames_config_v3.xml");
}

CrossPromotion::CrossPromotion(rt::Stage& stage, std::string currentGameName, std::string xml_path)
    : currentGameName(std::move(currentGameName)) {
    rt::Log::line("### Velk CrossPromotion v1.5 ###");
    assets = std::make_shared<Z_Assets>();
    Z_Animator::summon();
    Z_NetworkController::linkToNet();
    apk = std::make_shared<APKManager>();

    interstitial = rt::make<Interstitial>();
    moreGames = rt::make<MoreGames>();
    interstitial->xml_link = xml_path;
    moreGames->xml_link = xml_path;
    // Plain back pointers: the panels are shared and may outlive the facade, so the destructor
    // sets these to null.
    interstitial->reference = this;
    moreGames->reference = this;

    tracker = std::make_shared<TrackManager>();
    tracker->start(stage, Z_Settings::current().trackId);

    // The structure has to exist before the fake loader, whose constructor copies the pillar from
    // it; built the other way round, the loader would have no pillar and its start would do
    // nothing.
    structure = rt::make<omrik::will::Structure>(800, 600);
    fake_loader = std::make_shared<FakeLoader>(this);
    stage.addChild(structure);
    omrik::wit::utils::Timekeeper::summon();
}

CrossPromotion::~CrossPromotion() {
    // The listeners capture `this` and sit on panels that others may still hold, so they must go
    // before the facade does.
    connections_.disconnectAll();
    if (moreGames) moreGames->reference = nullptr;
    if (interstitial) interstitial->reference = nullptr;
    if (structure && structure->parent()) structure->parent()->removeChild(*structure);
}

void CrossPromotion::preloadMoreGames(double width, double height, bool show, rt::ContainerPtr parent) {
    auto panel = moreGames;
    // The callback holds the panel itself and not the facade, so it stays valid if the connection
    // comes after the facade is gone.
    Z_NetworkController::atConnection([panel, width, height](const Params&) { panel->start(width, height); });
    if (!show) return;
    // A close before the panel is built takes the promised show back.
    const int closes = panel->closeCount;
    // A waiting show does not keep the parent alive. If the parent is gone by then, or was null
    // from the start, nothing is shown.
    std::weak_ptr<rt::Container> weakParent = parent;
    // The listener compares counts: with closeCount 2 at the call, one close makes it 3 and the
    // show is dropped. It runs once, so a dropped show is not tried again at a later load.
    connections_ += panel->rt::EventDispatcher::addEventListener(
        EVENT_LOADED,
        [this, closes, weakParent](rt::Event&) {
            if (moreGames->closeCount != closes) return;
            if (auto p = weakParent.lock()) showMoreGames(p);
        },
        rt::ListenOptions{.once = true});
}

bool CrossPromotion::showMoreGames(const rt::ContainerPtr& _parent) {
    return moreGames->showMoreGames(_parent);
}
void CrossPromotion::closeMoreGames() { moreGames->close(); }
void CrossPromotion::destroyMoreGames() { moreGames->destroy(); }

void CrossPromotion::preloadInterstitial(double width, double height, bool show, rt::ContainerPtr parent,
                                         int index) {
    auto panel = interstitial;
    Z_NetworkController::atConnection(
        [panel, width, height](const Params&) { panel->preload(width, height); });
    if (!show) return;
    // Same rule as in preloadMoreGames: a close between this call and the loaded event cancels the
    // show.
    const int closes = panel->closeCount;
    std::weak_ptr<rt::Container> weakParent = parent;
    connections_ += panel->rt::EventDispatcher::addEventListener(
        EVENT_LOADED,
        [this, closes, weakParent, index](rt::Event&) {
            if (interstitial->closeCount != closes) return;
            if (auto p = weakParent.lock()) showInterstitial(p, index);
        },
        rt::ListenOptions{.once = true});
}

bool CrossPromotion::showInterstitial(const rt::ContainerPtr& _parent, int _index) {
    return interstitial->show(_parent, _index);
}
void CrossPromotion::closeInterstitial() { interstitial->close(); }
void CrossPromotion::destoryInterstitial() { interstitial->destroy(); }

void CrossPromotion::fakeLoaderInterstitial(const rt::ContainerPtr& _parent,
                                            std::function<void()> _end_function, double time) {
    if (has_faked) {
        if (_end_function) _end_function();
        return;
    }
    // Set before the loader starts, so a second call made while it is still running gets its end
    // function at once and does not restart the wait.
    has_faked = true;
    std::weak_ptr<rt::Container> weakParent = _parent;
    fake_loader->start(
        [this, weakParent, end = std::move(_end_function)] {
            auto parent = weakParent.lock();
            // Readiness is judged only after the wait, which gives the interstitial that time to
            // load. If it is not ready, or the parent has gone, the end function runs without it.
            if (!interstitial->isReady() || !parent) {
                if (end) end();
                return;
            }
            // Attached before the panel is shown, so that a close during showing is not missed. On
            // this path the end function waits for the close, not for the end of the loader.
            connections_ += interstitial->rt::EventDispatcher::addEventListener(
                EVENT_CLOSE,
                [end](rt::Event&) {
                    if (end) end();
                },
                rt::ListenOptions{.once = true});
            interstitial->showR(parent);
        },
        time);
}

void CrossPromotion::reset() {
    Z_NetworkController::reset();
    Z_AdvancedNetworkController::reset();
    assets.reset();
    apk.reset();
    tracker.reset();
    // The settings go back to the loopback profile too, so a caller that wants others must set
    // them again before building the next facade.
    Z_Settings::current() = Z_Settings::loopback();
}

std::string CrossPromotion::getVersion(std::string_view url) {
    auto slash = url.rfind('/');
    // Only the file name is searched, so a dash in a folder does not count: "my-games/icon.png"
    // gives "".
    std::string_view file = slash == std::string_view::npos ? url : url.substr(slash + 1);
    auto dash = file.rfind('-');
    if (dash == std::string_view::npos) return "";
    std::string_view last = file.substr(dash + 1);
    // Every piece but the last (the extension), joined without the dots.
    std::string joined;
    // For "promo-2.1.png", `last` is "2.1.png"; the last dot cuts off "png", and "2.1" without its
    // dot becomes "-21". "promo-2" has no dot and gives "".
    auto dot = last.rfind('.');
    if (dot == std::string_view::npos) return "";
    for (char c : last.substr(0, dot))
        if (c != '.') joined += c;
    return joined.empty() ? "" : "-" + joined;
}

} // namespace more_games
