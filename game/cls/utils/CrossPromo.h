#pragma once
// The bridge to the cross-promotion kit; only the remote configuration creates it, so it stays idle
// in every run. The kit it builds arrives with the online services.
#include "cls/Callback.h"
#include "runtime/display/Container.h"

namespace cls::utils {

class CrossPromo : public rt::Container {
  public:
    explicit CrossPromo(Callback initFirstFunction = {}, Callback initSecondFunction = {})
        : initFirstFunction_(std::move(initFirstFunction)),
          initSecondFunction_(std::move(initSecondFunction)) {
        setName("crossPromo");
    }

  private:
    Callback initFirstFunction_;
    Callback initSecondFunction_;
};

} // namespace cls::utils
