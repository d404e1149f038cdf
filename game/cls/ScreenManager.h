#pragma once
// The one place where screens and dialogs are made and removed: all are this container's children.
// Every constructor gets a fixed positional list of this manager's operations, bound to it; screens
// and dialogs never create or hold one another. Operations act at once (a covering transition is
// the calling screen's business) and log nothing; the new object logs its own Init line inside the
// add.
//
// Order of children: a dialog goes on top of everything; a screen goes on top of the screens but
// below every open dialog, so no dialog (the exit dialog above all) is ever buried under a screen.
// Nothing else reorders them.
//
// Each field holds the instance added last; adding a kind again makes a second instance. Removing
// only detaches: stopping its tweens and listeners is the object's own work, done before it calls
// its destroy or remove callback. A removed object is kept until the next frame, so the callback
// that removed it can finish.
#include "cls/Callback.h"
#include "cls/PromptManager.h"
#include "cls/utils/ArtTable.h"
#include "runtime/display/Container.h"
#include "runtime/display/ScriptScope.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cls {

class ScreenManager : public rt::Container {
  public:
    static constexpr int kLevels = 13;

    ScreenManager();
    ~ScreenManager() override;

    // Screens.
    void addSplashScreen();
    void addLoadingScreen();
    void addTitleScreen();
    void addLevelScreen();
    void addLevel0Screen() { addLevel(0); }
    void addLevel1Screen() { addLevel(1); }
    void addLevel2Screen() { addLevel(2); }
    void addLevel3Screen() { addLevel(3); }
    void addLevel4Screen() { addLevel(4); }
    void addLevel5Screen() { addLevel(5); }
    void addLevel6Screen() { addLevel(6); }
    void addLevel7Screen() { addLevel(7); }
    void addLevel8Screen() { addLevel(8); }
    void addLevel9Screen() { addLevel(9); }
    void addLevel10Screen() { addLevel(10); }
    void addLevel11Screen() { addLevel(11); }
    void addLevel12Screen() { addLevel(12); }
    void destroySplashScreen() { destroyField(_splashScreen); }
    void destroyLoadingScreen() { destroyField(_loadingScreen); }
    void destroyTitleScreen() { destroyField(_titleScreen); }
    void destroyLevelScreen() { destroyField(_levelScreen); }
    void destroyLevel0Screen() { destroyLevel(0); }
    void destroyLevel1Screen() { destroyLevel(1); }
    void destroyLevel2Screen() { destroyLevel(2); }
    void destroyLevel3Screen() { destroyLevel(3); }
    void destroyLevel4Screen() { destroyLevel(4); }
    void destroyLevel5Screen() { destroyLevel(5); }
    void destroyLevel6Screen() { destroyLevel(6); }
    void destroyLevel7Screen() { destroyLevel(7); }
    void destroyLevel8Screen() { destroyLevel(8); }
    void destroyLevel9Screen() { destroyLevel(9); }
    void destroyLevel10Screen() { destroyLevel(10); }
    void destroyLevel11Screen() { destroyLevel(11); }
    void destroyLevel12Screen() { destroyLevel(12); }

    // Dialogs.
    void addPreloadingPrompt();
    void addMoreGamesPrompt();
    void addExitPrompt();
    void addRatePrompt();
    void addInterstitialPrompt();
    void addPrivacyPrompt();
    void addPolicyPrompt();
    void addPrivacyOneTimePrompt();
    void removePreloadingPrompt() { destroyField(_preloadingPrompt); }
    void removeMoreGamesPrompt() { destroyField(_moreGamesPrompt); }
    void removeExitPrompt() { destroyField(_exitPrompt); }
    void removeRatePrompt() { destroyField(_ratePrompt); }
    void destroyInterstitialPrompt() { destroyField(_interstitialPrompt); }
    void removePrivacyPrompt() { destroyField(_privacyPrompt); }
    void removePolicyPrompt() { destroyField(_policyPrompt); }
    void removePrivacyOneTimePrompt() { destroyField(_privacyOneTimePrompt); }

    // Takes the object off this manager's children; nothing for null.
    void destroyObj(const rt::DisplayObjectPtr& obj);

    // The fields: the instance of each kind added last, or null.
    rt::ContainerPtr _splashScreen, _loadingScreen, _titleScreen, _levelScreen;
    std::array<rt::ContainerPtr, kLevels> _levelScreens{};
    rt::ContainerPtr _preloadingPrompt, _exitPrompt, _moreGamesPrompt, _ratePrompt, _interstitialPrompt,
        _privacyPrompt, _policyPrompt, _privacyOneTimePrompt;
    // Made with the manager and kept; never shown.
    std::shared_ptr<PromptManager> promptManager;

    // The short class name of one of this manager's screens or dialogs; empty for anything else.
    std::string classNameOf(const rt::DisplayObject& child) const;
    bool isDialog(const rt::DisplayObject& child) const;
    // The screens and dialogs, topmost first, for the play-script runner.
    std::vector<rt::ScriptScope> scopes() const;

    // The manager's operation of that name, bound to it ("addTitleScreen", "destroyLevel8Screen");
    // empty for an unknown name.
    Callback operation(const std::string& name);

    // The art tables of the screens it dresses in their symbols: the hub, the title, every level
    // and every dialog that has art of its own, each with its symbol (for the library check).
    struct ScreenArt {
        std::string symbol;
        std::vector<utils::ArtPath> paths;
    };
    static std::vector<ScreenArt> art();

  private:
    struct Kind {
        std::string className;
        bool dialog = false;
    };

    void addLevel(int n);
    // addLevel0Screen to addLevel12Screen, in order, as the splash and the hub are given them.
    std::array<Callback, kLevels> levelAdds();
    void destroyLevel(int n) { destroyField(_levelScreens.at(static_cast<std::size_t>(n))); }
    void destroyField(rt::ContainerPtr& field);
    // Stores the object in its field, then adds it where its kind goes (its start runs inside).
    void place(rt::ContainerPtr& field, const rt::ContainerPtr& obj, const std::string& className,
               bool dialog);
    Callback bind(void (ScreenManager::*op)());

    std::map<const rt::DisplayObject*, Kind> kinds_;
    // Objects removed during this frame, released on the next.
    std::vector<rt::DisplayObjectPtr> released_;
};

} // namespace cls
