#pragma once
// The cross-promotion kit's feed for the bench, served on 127.0.0.1 from a port the OS picks, on
// the server's own threads: the probe's page, a feed of eight games, a banner and an interstitial,
// and their pictures (drawn here). Nothing leaves the machine.
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace bench {

class KitFeed {
  public:
    KitFeed(); // serving, unless the loopback port could not be bound
    ~KitFeed();
    KitFeed(const KitFeed&) = delete;
    KitFeed& operator=(const KitFeed&) = delete;

    bool isServing() const { return port_ > 0; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace bench
