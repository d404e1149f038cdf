#include "cls/utils/AssetLibrary.h"

#include "clips/FrameScripts.h"
#include "cls/utils/Button.h"

namespace cls::utils {

std::filesystem::path AssetLibrary::folder() { return std::filesystem::path(SHOP_ASSET_DIR) / "library"; }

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
