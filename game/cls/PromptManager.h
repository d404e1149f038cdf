#pragma once
// A smaller dialog manager with the screen manager's operations for five dialogs, each becoming
// this container's own child. The screen manager makes one and keeps it, but never shows or calls it.
#include "cls/Callback.h"
#include "runtime/display/Container.h"

#include <vector>

namespace cls {

class PromptManager : public rt::Container {
  public:
    PromptManager();

    void addPreloadingPrompt();
    void removePreloadingPrompt() { destroyField(_preloadingPrompt); }
    void addMoreGamesPrompt();
    void removeMoreGamesPrompt() { destroyField(_moreGamesPrompt); }
    void addExitPrompt();
    void removeExitPrompt() { destroyField(_exitPrompt); }
    void addRatePrompt();
    void removeRatePrompt() { destroyField(_ratePrompt); }
    void addInterstitialPrompt();
    void destroyInterstitialPrompt() { destroyField(_interstitialPrompt); }

    rt::ContainerPtr _preloadingPrompt, _moreGamesPrompt, _exitPrompt, _ratePrompt, _interstitialPrompt;

  private:
    void destroyField(rt::ContainerPtr& field);
    void place(rt::ContainerPtr& field, const rt::ContainerPtr& obj);

    // Objects removed during this frame, released on the next.
    std::vector<rt::DisplayObjectPtr> released_;
};

} // namespace cls
