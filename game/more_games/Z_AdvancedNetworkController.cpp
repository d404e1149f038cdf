/*
 * Runs work once the network is up and records the connection waits under the owner that asked for
 * them. atConnection is the core: it calls the function at once when connected, or registers a
 * one-shot listener. forceLoadXML builds a loop on it, in which attempt downloads, a failure goes
 * to retry, and retry pauses before going through atConnection again. The lists live in one shared
 * State that is set up on first use.
 */
#include "more_games/Z_AdvancedNetworkController.h"

#include "omrik/wit/utils/Timekeeper.h"

#include <stdexcept>

namespace more_games {
namespace {

struct State {
    bool alive = false;
    // Keyed by the owner's bare address, which is only compared and does not keep the owner alive.
    std::map<const void*, std::vector<rt::ListenerKey>> listeners;
};

State& state() {
    static State s;
    return s;
}

} // namespace

Z_AdvancedNetworkController::Z_AdvancedNetworkController() {
    throw std::logic_error("Cannot instantiate this class. Use static summon() function instead");
}

void Z_AdvancedNetworkController::create() {
    state().listeners.clear();
    state().alive = true;
    Z_NetworkController::linkToNet();
}

void Z_AdvancedNetworkController::reset() {
    state().listeners.clear();
    state().alive = false;
}

// Creates the shared state and the owner's empty list when needed, so even listSize adds an entry.
// The reference stays valid while other owners are added, because std::map does not move its
// elements; create and reset end it.
std::vector<rt::ListenerKey>& Z_AdvancedNetworkController::listOf(const Owner& owner) {
    if (!state().alive) create();
    Z_NetworkController::linkToNet();
    return state().listeners[owner.get()];
}

std::size_t Z_AdvancedNetworkController::addConnectionListener(const Owner& owner,
                                                               rt::EventDispatcher::Handler fun) {
    auto& list = listOf(owner);
    list.push_back(Z_NetworkController::addConnectionListener(std::move(fun)));
    return list.size() - 1;
}

unsigned Z_AdvancedNetworkController::atConnection(const Owner& owner, ParamsFunction fun,
                                                   Params parameters) {
    auto& list = listOf(owner);
    // When connected, the function runs inside this call, before the caller gets its return value.
    if (Z_NetworkController::netStatus()) {
        fun(parameters);
        return 0;
    }
    auto key = rt::ListenerKey::unique();
    std::weak_ptr<const void> weak = owner;
    // One-shot: it runs once and leaves the instance, but stays in the owner's list.
    Z_NetworkController::instance()->addEventListener(
        Z_NetworkController::EVENT_CONNECT, key,
        [weak, fun = std::move(fun), parameters = std::move(parameters)](rt::Event&) {
            if (!weak.expired()) fun(parameters);
        },
        rt::ListenOptions{.once = true});
    list.push_back(key);
    return static_cast<unsigned>(list.size() - 1);
}

void Z_AdvancedNetworkController::removeConnectionListenerAt(const Owner& owner, std::size_t index) {
    auto& list = listOf(owner);
    if (index >= list.size()) return;
    Z_NetworkController::removeConnectionListener(list[index]);
    // Later entries move down by one, so indices handed out for them earlier no longer fit: after
    // removing 0 from a list of three, the old 2 is 1.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void Z_AdvancedNetworkController::removeAllConnectionListeners(const Owner& owner) {
    for (auto& key : listOf(owner)) Z_NetworkController::removeConnectionListener(key);
}

std::size_t Z_AdvancedNetworkController::listSize(const Owner& owner) { return listOf(owner).size(); }

void Z_AdvancedNetworkController::attempt(const std::weak_ptr<const void>& owner, const std::string& url,
                                          const std::shared_ptr<FeedHandler>& onComplete, double k) {
    if (owner.expired()) return;
    // The pause k travels as the failure parameter and comes back to the second handler, which
    // passes it to retry. It must be stored as a double, since std::any_cast throws on another
    // type.
    Z_NetworkController::loadXML(
        url,
        [owner, onComplete](const Params& p) {
            if (!owner.expired()) (*onComplete)(std::any_cast<XmlPtr>(p.at(0)));
        },
        [owner, url, onComplete](const Params& p) {
            retry(owner, url, onComplete, std::any_cast<double>(p.at(0)));
        },
        std::nullopt, Params{k});
}

void Z_AdvancedNetworkController::retry(const std::weak_ptr<const void>& owner, const std::string& url,
                                        const std::shared_ptr<FeedHandler>& onComplete, double k) {
    if (owner.expired()) return;
    omrik::wit::utils::Timekeeper::summon();
    omrik::wit::utils::Timekeeper::add(k, 1, {.onComplete = [owner, url, onComplete, k](const Params&) {
                                           // Doubles while k is below 60000: 250, 500, 1000 and so
                                           // on to 32000, then 64000, which is repeated from there
                                           // on.
                                           double next = k < 60000 ? k * 2 : k;
                                           auto alive = owner.lock();
                                           if (!alive) return;
                                           // The pause ends first and the connection is checked
                                           // after it, so no download is tried while offline; the
                                           // wait then lasts until the network returns.
                                           atConnection(
                                               alive,
                                               [owner, url, onComplete](const Params& p) {
                                                   attempt(owner, url, onComplete,
                                                           std::any_cast<double>(p.at(0)));
                                               },
                                               Params{next});
                                       }});
}

void Z_AdvancedNetworkController::forceLoadXML(const Owner& owner, const std::string& url,
                                               FeedHandler onComplete) {
    // Shared so that each attempt and retry uses the same handler instead of copying it along the
    // chain.
    auto handler = std::make_shared<FeedHandler>(std::move(onComplete));
    std::weak_ptr<const void> weak = owner;
    // The first attempt does not wait the 250 ms; that value is the pause after a first failure.
    atConnection(
        owner,
        [weak, url, handler](const Params& p) {
            attempt(weak, url, handler, std::any_cast<double>(p.at(0)));
        },
        Params{FIRST_PAUSE_MS});
}

// Only the start waits for the network. Unlike the feed, a picture that fails is not tried again
// here, and the caller's fail_function decides what follows.
void Z_AdvancedNetworkController::loadImageAtConnection(const Owner& owner, const std::string& url,
                                                        ParamsFunction complete_function,
                                                        ParamsFunction fail_function,
                                                        std::optional<Params> complete_params,
                                                        std::optional<Params> fail_params) {
    atConnection(owner, [url, complete_function, fail_function, complete_params, fail_params](const Params&) {
        Z_NetworkController::loadImage(url, complete_function, fail_function, complete_params, fail_params);
    });
}

} // namespace more_games
