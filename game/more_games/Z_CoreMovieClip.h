#pragma once
// The kit's base clip: it records its listeners as the framework's clips do (Z_EventBase records)
// and clears the recorded listeners of its Z_CoreMovieClip children, but has none of the framework
// clip's other operations. Kit code only.
#include "more_games/Z_EventBase.h"
#include "omrik/force/gist/ListenerRecordingClip.h"

namespace more_games {

class Z_CoreMovieClip : public omrik::force::gist::ListenerRecordingClip {
  protected:
    ListenerRecordingClip* kin(rt::DisplayObject& child) const override {
        return dynamic_cast<Z_CoreMovieClip*>(&child);
    }
};

} // namespace more_games
