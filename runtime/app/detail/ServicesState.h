#pragma once
// The application services of one runtime: what System keeps and where its requests go, the link
// opener, and the device profile (see System.h, Links.h, Device.h). The runtime installs the
// backend's pieces when it is built.
#include "runtime/app/Device.h"
#include "runtime/app/Links.h"
#include "runtime/app/System.h"

#include <memory>
#include <optional>
#include <string>

namespace rt::detail {

struct SystemState {
    bool exit = false;
    bool keepAwake = false;
    bool landscape = false;
    std::shared_ptr<SystemBackend> backend;
};

struct LinksState {
    std::string marketWebBase = "https://play.example.invalid/store/apps/details?id=";
    std::shared_ptr<LinkOpener> opener;
};

struct DeviceState {
    Device::Probe probe;
    std::optional<DeviceInfo> info; // what the probe answered, asked once
};

} // namespace rt::detail
