/*
 * Turns the reports of a reachability monitor into the shared flag Repository::internetStatus. The
 * monitor is made when the object reaches the stage, and each report sets the flag before the two
 * callbacks run, so they can already read the new status.
 */
#include "cls/utils/Internet.h"

#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/utils/Tracer.h"

namespace cls::utils {

Internet::Internet(std::function<void()> initFirstFunction, std::function<void()> initSecondFunction)
    : initFirstFunction_(std::move(initFirstFunction)), initSecondFunction_(std::move(initSecondFunction)) {
    setName("internet");
    // Once only, so that adding the object to the stage again does not replace the running
    // monitor.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { start(); }, {.once = true});
}

Internet::~Internet() = default;

void Internet::start() {
    Tracer::log("[TRACE]:", " Init ", "cls.utils::Internet");
    // The platform's default polling interval.
    monitor_ = std::make_unique<rt::ReachabilityMonitor>(
        rt::ReachabilityOptions{.probeUrl = data::Settings::current().probeUrl},
        [this](bool available) { onStatus(available); });
    // Started after it is stored, so monitor() is already set when the first report comes.
    monitor_->start();
}

void Internet::onStatus(bool available) {
    if (available) {
        Tracer::log("[INTERNET]:", "Internet connection is ON");
        data::Repository::internetStatus = true;
    } else {
        Tracer::log("[INTERNET]:", "Internet connection is OFF");
        data::Repository::internetStatus = false;
    }
    if (initFirstFunction_) initFirstFunction_();
    if (initSecondFunction_) initSecondFunction_();
}

} // namespace cls::utils
