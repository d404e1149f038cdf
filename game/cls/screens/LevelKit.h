#pragma once
// The level kit: what every level screen is made of, written once. A level is a class standing on
// Level<Self> (or Level<Self, SomeLevelBase> for a family of levels such as WeighingScreen), which
// gives it the public positional constructor of the nine screen callbacks, binds its art table
// before it starts and tells the library check what art it needs. Everything a level shares (the
// row, leaving, the step machine, the drag rule, the hint, the completion) is in LevelShell.h.
//
// clang-format off
// How to add a level (here level 6; every level number already has its header, its symbol in
// assets/library/level6.json and its place in the screen manager):
//
//   1. Level6Screen.h: the class, its setup and its art table.
//
//        class Level6Screen : public Level<Level6Screen> {
//          public:
//            static constexpr Setup kSetup{.className = "Level6Screen"}; // .firstStep = 0 to count from 0
//            using Level::Level;
//            // Every piece of art the level reads, resolved before it starts (ArtTable.h).
//            static const utils::ArtTable<Level6Screen>& art();
//
//          protected:
//            // addStepHandler(steps::Begin, 1, &Level6Screen::beginStep1), ...
//            void registerSteps() override;
//            void hideItems() override; // hide what the first step does not show
//            void showItems() override; // start the first step: beginStep()
//
//          private:
//            void beginStep1();
//            void clickStep1(rt::Event& event);
//            rt::MovieClipPtr tray_;
//            std::array<rt::MovieClipPtr, 4> cakes_{};
//        };
//
//   2. Level6Screen.cpp: the table, the step handlers (registered in registerSteps, under the
//      prefixes of `steps`), and the game. Listeners go through listen()/wireStep(), tweens and
//      delayed calls through tweenTo()/delayedCall() (Placeholder.h), so leaving ends them all.
//
//        const utils::ArtTable<Level6Screen>& Level6Screen::art() {
//            static const utils::ArtTable<Level6Screen> table{
//                {&Level6Screen::tray_, "tray"},
//                {&Level6Screen::cakes_, "tray.cake#", 1},
//                {&Level6Screen::hint_, "hint"}, // the shell's hint, where the level uses one
//            };
//            return table;
//        }
//
//   3. Its art in assets/library/level6.json, with every path of the table (the library check,
//      tests/game/front/FrontLibrary_test.cpp, walks the tables and fails on a missing one).
//
// Nothing else changes: the screen manager already makes Level6Screen from its positional
// constructor and passes the next-level callback to levels 0 to 5.
// clang-format on
//
// The kit asks of Base a constructor Base(const Base::Setup&, LevelCallbacks), and of Self a
// public `kSetup` of type Base::Setup and, where it has art of its own, a public static art().
#include "cls/screens/LevelShell.h"

#include <vector>

namespace cls::screens {

template <class Self, class Base = LevelShell> class Level : public Base {
  public:
    Level(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
          Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
          Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : Base(Self::kSetup,
               LevelCallbacks{std::move(addTitleScreen), std::move(addLevelScreen),
                              std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt),
                              std::move(addExitPrompt), std::move(addInterstitialPrompt),
                              std::move(addRatePrompt), std::move(destroyParent), std::move(nextLevel)}) {}

    // Every path the level's symbol must hold: the shell's and the level's own.
    static std::vector<utils::ArtPath> artPaths() {
        auto paths = LevelShell::shellArt().paths();
        if constexpr (requires { Self::art(); }) {
            auto own = Self::art().paths();
            paths.insert(paths.end(), own.begin(), own.end());
        }
        return paths;
    }

  protected:
    void bindLevelArt() override {
        if constexpr (requires { Self::art(); }) Self::art().bind(static_cast<Self&>(*this));
    }
};

} // namespace cls::screens
