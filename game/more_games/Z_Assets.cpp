/*
 * Registers the kit's two font faces and loads its art once, in the constructor, then answers each
 * image request by creating the matching symbol from the loaded library. The constructor also
 * measures the install button, so the shared button offset is ready before a tile is laid out.
 */
#include "more_games/Z_Assets.h"

#include "runtime/app/Runtime.h"
#include "runtime/text/Font.h"

#include <filesystem>

namespace more_games {

Z_Assets::Z_Assets() {
    const auto& folders = rt::Runtime::current().options();
    const std::string fonts = folders.fontFolder.string();
    rt::Fonts::registerFace("ButtonFont", fonts + "/DejaVuSans-Bold.ttf");
    rt::Fonts::registerFace("BoxTitleFont", fonts + "/DejaVuSans.ttf", fonts + "/DejaVuSans-Bold.ttf");
    library_.loadFolder(folders.assetFolder / "more_games");
    // Works only after loadFolder, since the button comes from the library. A button 120 wide
    // gives -60; if none can be created, the offset stays 0.
    if (auto button = precache_button_background()) pc_btn_background_x = -button->width() / 2;
}

rt::DisplayObjectPtr Z_Assets::precache_button_background() { return library_.create("Z_ButtonInstall"); }
rt::DisplayObjectPtr Z_Assets::precache_playbutton_background() { return library_.create("Z_ButtonPlay"); }
rt::DisplayObjectPtr Z_Assets::default_img() { return library_.create("Z_DefaultIcon"); }
rt::DisplayObjectPtr Z_Assets::default_banner() { return library_.create("Z_DefaultBanner"); }
rt::DisplayObjectPtr Z_Assets::close_button() { return library_.create("Z_CloseButton"); }
rt::DisplayObjectPtr Z_Assets::new_ribbon() { return library_.create("Z_NewRibbon"); }
rt::MovieClipPtr Z_Assets::loader_class() { return library_.createClip("Z_Loader"); }

} // namespace more_games
