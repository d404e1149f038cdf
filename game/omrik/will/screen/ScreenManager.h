#pragma once
// The framework's screen switcher bound to a Structure: an avatar clip on the structure's pillar
// holds the screen container with the over container above it; refreshing invalidates the pillar;
// events go through the avatar, always with a parameter list.
#include "omrik/force/gist/CoreMovieClip.h"
#include "omrik/wit/Core.h"
#include "omrik/wit/screen/BaseScreenManager.h"

namespace omrik::will {
class Structure;
}

namespace omrik::will::screen {

class ScreenManager : public wit::screen::BaseScreenManager {
  public:
    explicit ScreenManager(Structure& _structure);

    rt::DisplayObject* getRoot() const override { return pillar.get(); }
    void refreshClips() override;
    void fireEvent(std::string_view event, std::optional<wit::Params> parameters = std::nullopt) override;
    rt::ListenerKey attachEvent(std::string_view event, rt::EventDispatcher::Handler fn) override;
    void removeEvent(std::string_view event, const rt::ListenerKey& key) override;

    // On top of the avatar's children, or at a child position.
    void addToAvatar(const rt::DisplayObjectPtr& child);
    void addToAvatarAt(const rt::DisplayObjectPtr& child, int index);

    const force::gist::CoreMovieClipPtr& avatar() const { return avatar_; }
    // The avatar stays: this says so, with the call stack.
    void setAvatar(const force::gist::CoreMovieClipPtr& other);

    std::string toString() const override { return "[object ScreenManager]"; }

    // Not owned: the structure owns this manager.
    Structure* structure;
    wit::CorePtr pillar;

  private:
    force::gist::CoreMovieClipPtr avatar_;
};

} // namespace omrik::will::screen
