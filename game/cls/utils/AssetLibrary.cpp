/*
 * Builds the shared symbol library on first use, with its behaviours and frame scripts bound
 * before the load, and collects the errors of that load.
 */
#include "cls/utils/AssetLibrary.h"

#include "clips/FrameScripts.h"
#include "cls/utils/Button.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"

namespace cls::utils {

namespace {
std::vector<std::string> errors;
}

std::filesystem::path AssetLibrary::folder() {
    return rt::Runtime::current().options().assetFolder / "library";
}

rt::Library& AssetLibrary::get() {
    static rt::Library* library = [] {
        // Never destroyed: clips made from it may outlive any static destructor order.
        auto* l = new rt::Library();
        Button::bindTo(*l);
        clips::bindFrameScripts(*l);
        static constexpr std::string_view tag = "[RUNTIME]: ";
        // The tap listens only while the folder loads, so errors the runtime logs later do not
        // enter the list.
        const int tap = rt::Log::addTap([](std::string_view line) {
            if (line.starts_with(tag)) errors.emplace_back(line.substr(tag.size()));
        });
        l->loadFolder(folder());
        rt::Log::removeTap(tap);
        return l;
    }();
    return *library;
}

// Asks for the library first, so the list is filled even when nothing has used it yet.
const std::vector<std::string>& AssetLibrary::loadErrors() {
    get();
    return errors;
}

} // namespace cls::utils
