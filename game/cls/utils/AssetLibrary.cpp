#include "cls/utils/AssetLibrary.h"

#include "clips/FrameScripts.h"
#include "cls/utils/Button.h"
#include "runtime/app/Runtime.h"

namespace cls::utils {

std::filesystem::path AssetLibrary::folder() {
    return rt::Runtime::current().options().assetFolder / "library";
}

rt::Library& AssetLibrary::get() {
    static rt::Library* library = [] {
        // Never destroyed: clips made from it may outlive any static destructor order.
        auto* l = new rt::Library();
        Button::bindTo(*l);
        clips::bindFrameScripts(*l);
        l->loadFolder(folder());
        return l;
    }();
    return *library;
}

} // namespace cls::utils
