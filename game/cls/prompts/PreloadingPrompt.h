#pragma once
// The preloading overlay: its bar fills in 3 s, then it goes. No screen of the game opens it.
// AppConfig::preloadingPromptStatus is true exactly while it is shown.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PreloadingPrompt : public Dialog<PreloadingPrompt> {
  public:
    static constexpr double kSeconds = 3;
    static constexpr double kFullX = 115;

    static constexpr DialogSetup kSetup{.className = "PreloadingPrompt", .logsRemove = true};
    using Dialog::Dialog; // PreloadingPrompt(removeParent)
    static const utils::ArtTable<PreloadingPrompt>& art();

    rt::MovieClipPtr line_;
    rt::DisplayObjectPtr lineMask_;

  protected:
    void open() override;
    void closing() override;
};

} // namespace cls::prompts
