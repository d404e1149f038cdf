#pragma once
// The framework's root object: it holds one stage core (a Pillar unless told otherwise) as its only
// child, the framework's screen manager and its one sound manager, and makes the framework's clips
// of the kinds that core names. The core initialises when the structure reaches the stage.
#include "omrik/force/PillarClip.h"
#include "omrik/force/gist/CoreMovieClip.h"
#include "omrik/will/screen/ScreenManager.h"
#include "omrik/wit/Core.h"
#include "omrik/wit/data/DataManager.h"
#include "omrik/wit/sound/SoundManager.h"

#include "runtime/display/MovieClip.h"

#include <any>
#include <functional>
#include <memory>

namespace omrik::will {

class Structure : public rt::MovieClip {
  public:
    using PillarClass = std::function<wit::CorePtr(int width, int height)>;
    static wit::CorePtr NORMAL_PILLAR(int width, int height);

    Structure(int width, int height, PillarClass pillar_class = {});
    ~Structure() override;

    // A new game clip on the pillar (a PillarClip with a Pillar); null if the pillar names a kind
    // that is not one.
    force::PillarClipPtr createGameClip() const;
    force::gist::CoreMovieClipPtr createCoreClip() const;

    // A debugging marker: a cross of two 2-pixel lines, 50 pixels across, at (x, y) in parent.
    static void addCross(rt::Container& parent, double x, double y, unsigned color = 0xFF00FF);

    wit::CorePtr pillar;
    std::unique_ptr<screen::ScreenManager> screenManager;
    wit::sound::SoundManagerPtr soundManager;
    // Left empty by the structure.
    std::shared_ptr<wit::data::DataManager> dataManager;
    std::any extra;
};

using StructurePtr = std::shared_ptr<Structure>;

} // namespace omrik::will
