#pragma once
// The kit's network: one instance (linkToNet) that watches the probe address and tells waiting
// code when the network comes up, and the feed and picture downloads.
//
// Downloads go through the runtime's network with the kit's limits (Z_Settings), so every one has
// a time-out and a size cap. Every failure of a feed download reaches its fail function: an HTTP
// error, a time-out or a reply that is not well-formed XML alike. Callbacks run on the main
// thread from the frame's network step, never inside the call that started the download; they
// outlive nothing on their own, so callers capture weakly what may go.
#include "more_games/Z_CoreMovieClip.h"
#include "omrik/wit/Params.h"

#include "runtime/display/Bitmap.h"
#include "runtime/net/ReachabilityMonitor.h"

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace more_games {

using omrik::wit::Params;
using omrik::wit::ParamsFunction;
// A parsed feed as it travels in a parameter list.
using XmlPtr = std::shared_ptr<const pugi::xml_document>;

class Z_NetworkController : public Z_CoreMovieClip {
  public:
    static constexpr std::string_view EVENT_CONNECT = "event_connect";
    static constexpr std::string_view EVENT_DISCONNECT = "event_disconnect";

    // Throws std::logic_error when an instance exists already.
    Z_NetworkController();
    ~Z_NetworkController() override;

    // Creates the instance (and starts the monitor) when there is none.
    static void linkToNet();
    // Null before linkToNet.
    static Z_NetworkController* instance();
    // Drops the instance and its monitor: the next linkToNet starts afresh (a new kit in the same
    // process, as tests make).
    static void reset();

    // The probe address: Z_Settings' probe address when the instance was made.
    static std::string BASE_URL();
    static bool netStatus();

    // Runs fun with args now when the network is up, else once on the next "event_connect".
    static void atConnection(ParamsFunction fun, Params args = {});
    // These need the instance.
    static rt::ListenerKey addConnectionListener(rt::EventDispatcher::Handler fun);
    static void removeConnectionListener(const rt::ListenerKey& key);
    static rt::ListenerKey addDisconnectionListener(rt::EventDispatcher::Handler fun);
    static void removeDisconnectionListener(const rt::ListenerKey& key);

    // False, and no callback ever, while the network is not reported up. onComplete gets the
    // document (XmlPtr) in front of complete_params; fail gets fail_params, or the error's text.
    static bool loadXML(const std::string& url, ParamsFunction onComplete, ParamsFunction fail,
                        std::optional<Params> complete_params = std::nullopt,
                        std::optional<Params> fail_params = std::nullopt);
    // The same for a PNG or JPEG picture: onComplete gets its rt::BitmapDataPtr first.
    static bool loadImage(const std::string& url, ParamsFunction onComplete, ParamsFunction fail,
                          std::optional<Params> complete_params = std::nullopt,
                          std::optional<Params> fail_params = std::nullopt);

    rt::ReachabilityMonitor& netMonitor() { return *netMonitor_; }

  private:
    void onStatus(bool available);

    std::string baseUrl_;
    std::unique_ptr<rt::ReachabilityMonitor> netMonitor_;
};

} // namespace more_games
