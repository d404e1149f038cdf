#pragma once
// Network reachability: probes the settings' probe address from the start for the rest of the run
// and keeps Repository::internetStatus up to date, logging each reported status.
#include "runtime/display/Container.h"
#include "runtime/net/ReachabilityMonitor.h"

#include <functional>
#include <memory>

namespace cls::utils {

class Internet : public rt::Container {
  public:
    // Both callbacks are optional and run after every status event, the first before the second.
    explicit Internet(std::function<void()> initFirstFunction = {},
                      std::function<void()> initSecondFunction = {});
    ~Internet() override;

    rt::ReachabilityMonitor* monitor() const { return monitor_.get(); }

  private:
    void start();
    void onStatus(bool available);

    std::function<void()> initFirstFunction_;
    std::function<void()> initSecondFunction_;
    std::unique_ptr<rt::ReachabilityMonitor> monitor_;
};

} // namespace cls::utils
