#pragma once
// Connection waits kept per owner (one of the kit's panels), so an owner can cancel its own, and
// the feed download that tries again, with a doubling pause, until the feed arrives.
//
// Owners are held weakly: a wait or a retry of an owner that has gone does nothing. The per-owner
// lists only grow, except through removeConnectionListenerAt; a wait that has run stays listed.
#include "more_games/Z_NetworkController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace more_games {

class Z_AdvancedNetworkController {
  public:
    using Owner = std::shared_ptr<const void>;
    using FeedHandler = std::function<void(const XmlPtr&)>;

    // Throws std::logic_error: the class is used through its static members.
    Z_AdvancedNetworkController();

    static void create();
    // Forgets every owner's list (a new kit in the same process).
    static void reset();

    // Returns its index in the owner's list.
    static std::size_t addConnectionListener(const Owner& owner, rt::EventDispatcher::Handler fun);
    // 0 when it ran at once (no wait registered), else its index in the owner's list.
    static unsigned atConnection(const Owner& owner, ParamsFunction fun, Params parameters = {});
    static void removeConnectionListenerAt(const Owner& owner, std::size_t index);
    // Unregisters every function of the owner's list; the list keeps its entries.
    static void removeAllConnectionListeners(const Owner& owner);
    static std::size_t listSize(const Owner& owner);

    // Downloads until a well-formed document arrives, then calls onComplete once. Every failure is
    // followed by a pause (250 ms, doubling up to 64000 ms) and a new attempt once the network is up.
    static void forceLoadXML(const Owner& owner, const std::string& url, FeedHandler onComplete);
    static void loadImageAtConnection(const Owner& owner, const std::string& url,
                                      ParamsFunction complete_function, ParamsFunction fail_function,
                                      std::optional<Params> complete_params = std::nullopt,
                                      std::optional<Params> fail_params = std::nullopt);

    static constexpr double FIRST_PAUSE_MS = 250;
    static constexpr double LONGEST_PAUSE_MS = 64000;

  private:
    static std::vector<rt::ListenerKey>& listOf(const Owner& owner);
    static void attempt(const std::weak_ptr<const void>& owner, const std::string& url,
                        const std::shared_ptr<FeedHandler>& onComplete, double k);
    static void retry(const std::weak_ptr<const void>& owner, const std::string& url,
                      const std::shared_ptr<FeedHandler>& onComplete, double k);
};

} // namespace more_games
