/*
 * Puts the program's static state back by calling each listed class in turn; a class that gains
 * static state needs its own line here.
 */
#include "cls/GameStatics.h"

#include "cls/ane/AdMobClass.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Loading.h"
#include "cls/utils/Message.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Tweens.h"
#include "cls/utils/Updater.h"
#include "cls/utils/XMLInfo.h"
#include "more_games/CrossPromotion.h"

namespace cls {

void GameStatics::reset() {
    data::AppConfig::reset();
    data::Repository::reset();
    ane::AdMobClass::reset();
    // The loopback settings are selected here, so a caller that wants another set must select it
    // after this call.
    data::Settings::select(data::Settings::loopback());
    utils::AppInfo::reset();
    utils::Cookie::reset();
    utils::Tracer::clearEntries();
    utils::XMLInfo::reset();
    utils::Updater::reset();
    utils::CrossPromo::reset();
    more_games::CrossPromotion::reset();
    utils::Transition::reset();
    utils::Tweens::reset();
    utils::Message::reset();
    utils::Loading::reset();
    sound::MusicSound::reset();
    // Only the back-key handlers are taken off here; no title screen object is needed for it.
    screens::TitleScreen::removeBackKeyHandlers();
}

} // namespace cls
