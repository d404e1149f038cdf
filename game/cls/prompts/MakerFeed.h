#pragma once
// One of the maker's data scripts, fetched afresh each time a probe finds the maker reachable: the
// more-games panel and the house interstitial both work this way. Every report goes to onStatus
// first; a reachable one then starts a new download, which replaces one still on its way. After
// stop(), or once the feed is gone, none of its handlers runs.
#include "runtime/net/Net.h"
#include "runtime/net/ReachabilityMonitor.h"

#include <functional>
#include <memory>
#include <string>

namespace cls::prompts {

class MakerFeed {
  public:
    struct Handlers {
        std::function<void(bool available)> onStatus;
        rt::Net::TextHandler onReply;
        rt::Net::ErrorHandler onError;
    };

    // scriptPath on the maker's data-script host, asked with the game's key.
    MakerFeed(std::string probeUrl, std::string scriptPath, Handlers handlers);

    void start();
    void stop();

  private:
    void onStatus(bool available);

    std::string scriptPath_;
    Handlers handlers_;
    std::unique_ptr<rt::ReachabilityMonitor> monitor_;
    rt::Download download_;
};

} // namespace cls::prompts
