#pragma once
// The framework's base clip: it records its listeners (see ListenerRecordingClip) and offers the
// framework clip's operations.
#include "omrik/force/gist/ListenerRecordingClip.h"
#include "omrik/wit/ICoreClip.h"

namespace omrik::force::gist {

class CoreMovieClip : public ListenerRecordingClip, public wit::ICoreClip {
  public:
    void setTouch(bool on) override;
    void fireEvent(std::string_view event, std::optional<wit::Params> parameters = std::nullopt) override;
    rt::ListenerKey attachEvent(std::string_view event, Handler fn) override;
    rt::ListenerKey attachEvent(std::string_view event, rt::ListenerKey key, Handler fn) override;
    void removeEvent(std::string_view event, const rt::ListenerKey& key) override;

    // Takes off its recorded listeners and those of its CoreMovieClip children, then leaves its
    // parent. Its children stay attached to it.
    void destroy();

  protected:
    ListenerRecordingClip* kin(rt::DisplayObject& child) const override {
        return dynamic_cast<CoreMovieClip*>(&child);
    }
};

using CoreMovieClipPtr = std::shared_ptr<CoreMovieClip>;

} // namespace omrik::force::gist
