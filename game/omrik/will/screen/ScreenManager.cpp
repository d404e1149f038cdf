/*
 * Builds the avatar and its two containers from the structure's core clip kind, hangs them on the
 * pillar, and from then on passes event calls to the avatar and refreshes to the pillar. A plain
 * CoreMovieClip stands in whenever the structure gives null, so the forwarding methods use avatar_
 * without a check.
 */
#include "omrik/will/screen/ScreenManager.h"

#include "omrik/will/Structure.h"

#include "runtime/core/Log.h"

namespace omrik::will::screen {

ScreenManager::ScreenManager(Structure& _structure)
    : structure(&_structure), pillar(_structure.pillar), avatar_(_structure.createCoreClip()) {
    if (!avatar_) avatar_ = rt::make<force::gist::CoreMovieClip>(); // a pillar that names no core clip
    auto container = [&] {
        auto made = _structure.createCoreClip();
        return made ? made : rt::make<force::gist::CoreMovieClip>();
    };
    screenContainer = container();
    overContainer = container();
    avatar_->addChild(screenContainer);
    avatar_->addChild(overContainer);
    pillar->addChild(avatar_);
}

void ScreenManager::refreshClips() { pillar->invalidate(); }

void ScreenManager::fireEvent(std::string_view event, std::optional<wit::Params> parameters) {
    // A missing list becomes an empty one, so the avatar gets a parameter list from this method in
    // either case.
    avatar_->fireEvent(event, parameters ? std::move(parameters) : wit::Params{});
}

rt::ListenerKey ScreenManager::attachEvent(std::string_view event, rt::EventDispatcher::Handler fn) {
    return avatar_->attachEvent(event, std::move(fn));
}

void ScreenManager::removeEvent(std::string_view event, const rt::ListenerKey& key) {
    avatar_->removeEvent(event, key);
}

void ScreenManager::addToAvatar(const rt::DisplayObjectPtr& child) { avatar_->addChild(child); }

void ScreenManager::addToAvatarAt(const rt::DisplayObjectPtr& child, int index) {
    // After construction the screen container is at 0 and the over container at 1, so index 1 puts
    // a child between them.
    avatar_->addChildAt(child, index);
}

void ScreenManager::setAvatar(const force::gist::CoreMovieClipPtr&) {
    rt::Log::line("Cannot change avatar @ " + toString());
    wit::Core::printStackTrace();
}

} // namespace omrik::will::screen
