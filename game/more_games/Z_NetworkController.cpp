/*
 * Keeps one shared controller whose monitor reports whether the network is up, and turns those
 * reports into connect and disconnect events. Downloads are refused while the network is down;
 * atConnection is the way to wait for it, creating the controller if need be. Results travel as
 * parameter lists, with the loaded object first and the caller's own values after it.
 */
#include "more_games/Z_NetworkController.h"

#include "more_games/Z_Settings.h"
#include "runtime/core/Log.h"
#include "runtime/net/Loader.h"

#include <stdexcept>

namespace more_games {
namespace {

std::shared_ptr<Z_NetworkController>& slot() {
    static std::shared_ptr<Z_NetworkController> one;
    return one;
}

// A document with rest {"a", 2} gives {document, "a", 2}; without rest the list holds the document
// alone.
Params prepend(std::any first, const std::optional<Params>& rest) {
    Params all{std::move(first)};
    if (rest) all.insert(all.end(), rest->begin(), rest->end());
    return all;
}

std::string errorText(const rt::NetError& error) {
    return "[IOErrorEvent type=\"ioError\" kind=\"" + std::string(rt::toString(error.kind)) +
           "\" code=" + std::to_string(error.code) + "]";
}

} // namespace

Z_NetworkController::Z_NetworkController() {
    if (slot()) throw std::logic_error("A new instance was created, could generate errors");
    // Copied once, so a later change of the settings reaches the probe only after reset and a new
    // linkToNet.
    baseUrl_ = Z_Settings::current().probeUrl;
}

Z_NetworkController::~Z_NetworkController() = default;

void Z_NetworkController::linkToNet() {
    if (slot()) return;
    auto one = std::make_shared<Z_NetworkController>();
    // Filled only after construction, because the constructor throws when the slot is taken, and
    // before the monitor starts, so a status listener already finds the instance.
    slot() = one;
    // The instance owns the monitor and the monitor owns the callback; a strong pointer here would
    // form a cycle and keep the instance alive for good.
    auto weak = std::weak_ptr<Z_NetworkController>(one);
    one->netMonitor_ = std::make_unique<rt::ReachabilityMonitor>(
        rt::ReachabilityOptions{.probeUrl = one->baseUrl_,
                                .intervalMs = Z_Settings::current().probeIntervalMs},
        [weak](bool available) {
            if (auto self = weak.lock()) self->onStatus(available);
        });
    one->netMonitor_->start();
}

Z_NetworkController* Z_NetworkController::instance() { return slot().get(); }

void Z_NetworkController::reset() {
    // The monitor goes first, so it is gone even if someone else still holds the instance.
    if (slot()) slot()->netMonitor_.reset();
    slot().reset();
}

std::string Z_NetworkController::BASE_URL() {
    return slot() ? slot()->baseUrl_ : Z_Settings::current().probeUrl;
}

bool Z_NetworkController::netStatus() {
    return slot() && slot()->netMonitor_ && slot()->netMonitor_->isAvailable();
}

void Z_NetworkController::onStatus(bool available) {
    rt::Event event(std::string(available ? EVENT_CONNECT : EVENT_DISCONNECT));
    dispatchEvent(event);
}

void Z_NetworkController::atConnection(ParamsFunction fun, Params args) {
    if (netStatus()) {
        fun(args);
        return;
    }
    // Waiting needs an instance to listen on; netStatus is also false when there is none.
    if (!slot()) linkToNet();
    slot()->addEventListener(
        EVENT_CONNECT, [fun = std::move(fun), args = std::move(args)](rt::Event&) { fun(args); },
        rt::ListenOptions{.once = true});
}

rt::ListenerKey Z_NetworkController::addConnectionListener(rt::EventDispatcher::Handler fun) {
    return slot()->addEventListener(EVENT_CONNECT, std::move(fun));
}

void Z_NetworkController::removeConnectionListener(const rt::ListenerKey& key) {
    // After reset there is no instance and nothing left to remove, so a late removal is harmless.
    if (slot()) slot()->removeEventListener(EVENT_CONNECT, key);
}

rt::ListenerKey Z_NetworkController::addDisconnectionListener(rt::EventDispatcher::Handler fun) {
    return slot()->addEventListener(EVENT_DISCONNECT, std::move(fun));
}

void Z_NetworkController::removeDisconnectionListener(const rt::ListenerKey& key) {
    if (slot()) slot()->removeEventListener(EVENT_DISCONNECT, key);
}

bool Z_NetworkController::loadXML(const std::string& url, ParamsFunction onComplete, ParamsFunction fail,
                                  std::optional<Params> complete_params, std::optional<Params> fail_params) {
    if (!netStatus()) return false;
    rt::Net::getXml(
        rt::HttpRequest{.url = url, .limits = Z_Settings::current().limits},
        [onComplete = std::move(onComplete), complete_params](const pugi::xml_document& document) {
            // The callback gets only a reference to the document, so a deep copy is made that
            // receivers can keep. It is wrapped as XmlPtr explicitly because std::any_cast needs
            // the exact type: a pointer to a non-const document would make a cast to XmlPtr throw.
            auto copy = std::make_shared<pugi::xml_document>();
            copy->reset(document);
            if (onComplete) onComplete(prepend(XmlPtr(std::move(copy)), complete_params));
        },
        [url, fail = std::move(fail), fail_params](const rt::NetError& error) {
            // The text reads "IO error @:", the url, a space and two question marks with a closing
            // angle bracket. The literal is split because those three characters together form a
            // trigraph, which older C++ standards turn into a closing brace.
            std::string what = "IO error @:" + url +
                               " ?"
                               "?>" +
                               errorText(error) + " " + error.message;
            rt::Log::line("#CrossPromotion#!!! XML Load Error:" + what);
            // Given fail_params replace the error text entirely; the text still reaches the log.
            if (fail) fail(fail_params ? *fail_params : Params{what});
        })
        .detach();
    return true;
}

bool Z_NetworkController::loadImage(const std::string& url, ParamsFunction onComplete, ParamsFunction fail,
                                    std::optional<Params> complete_params,
                                    std::optional<Params> fail_params) {
    if (!netStatus()) return false;
    rt::Net::getImage(
        rt::HttpRequest{.url = url, .limits = Z_Settings::current().limits},
        [onComplete = std::move(onComplete), complete_params](const rt::Image& image) {
            if (onComplete) onComplete(prepend(rt::toBitmapData(image), complete_params));
        },
        [url, fail = std::move(fail), fail_params](const rt::NetError&) {
            // Unlike loadXML, this failure writes no log line.
            if (fail) fail(fail_params ? *fail_params : Params{std::string("IO error @:" + url)});
        })
        .detach();
    return true;
}

} // namespace more_games
