#pragma once
// The shop hub; its entrance, shopping list and aisles arrive with their own work.
#include "cls/Placeholder.h"

namespace cls::screens {

class LevelScreen : public Placeholder {
  public:
    LevelScreen(Callback addTitleScreen, Callback addLevel0Screen, Callback addLevel1Screen,
                Callback addLevel2Screen, Callback addLevel3Screen, Callback addLevel4Screen,
                Callback addLevel5Screen, Callback addLevel6Screen, Callback addLevel7Screen,
                Callback addLevel8Screen, Callback addLevel9Screen, Callback addLevel10Screen,
                Callback addLevel11Screen, Callback addLevel12Screen, Callback addPreloadingPrompt,
                Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addRatePrompt,
                Callback addInterstitialPrompt, Callback destroyParent)
        : Placeholder(
              "LevelScreen",
              {std::move(addTitleScreen),        std::move(addLevel0Screen),  std::move(addLevel1Screen),
               std::move(addLevel2Screen),       std::move(addLevel3Screen),  std::move(addLevel4Screen),
               std::move(addLevel5Screen),       std::move(addLevel6Screen),  std::move(addLevel7Screen),
               std::move(addLevel8Screen),       std::move(addLevel9Screen),  std::move(addLevel10Screen),
               std::move(addLevel11Screen),      std::move(addLevel12Screen), std::move(addPreloadingPrompt),
               std::move(addMoreGamesPrompt),    std::move(addExitPrompt),    std::move(addRatePrompt),
               std::move(addInterstitialPrompt), std::move(destroyParent)}) {}
};

} // namespace cls::screens
