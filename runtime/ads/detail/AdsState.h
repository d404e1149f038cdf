#pragma once
// The ad client of one runtime (see AdClient.h).
#include "runtime/ads/AdClient.h"

#include <memory>

namespace rt::detail {

struct AdsState {
    std::shared_ptr<AdClient> client; // null: the null client answers
};

} // namespace rt::detail
