#include "cls/ScreenManager.h"

#include "cls/prompts/ExitPrompt.h"
#include "cls/prompts/InterstitialPrompt.h"
#include "cls/prompts/MoreGamesPrompt.h"
#include "cls/prompts/PolicyPrompt.h"
#include "cls/prompts/PreloadingPrompt.h"
#include "cls/prompts/PrivacyOneTimePrompt.h"
#include "cls/prompts/PrivacyPrompt.h"
#include "cls/prompts/RatePrompt.h"
#include "cls/screens/Level0Screen.h"
#include "cls/screens/Level10Screen.h"
#include "cls/screens/Level11Screen.h"
#include "cls/screens/Level12Screen.h"
#include "cls/screens/Level1Screen.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level3Screen.h"
#include "cls/screens/Level4Screen.h"
#include "cls/screens/Level5Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "cls/screens/Level8Screen.h"
#include "cls/screens/Level9Screen.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/LoadingScreen.h"
#include "cls/screens/SplashScreen.h"
#include "cls/screens/TitleScreen.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Tracer.h"

#include <unordered_map>

namespace cls {

using namespace screens;
using namespace prompts;

namespace {

// A screen wearing the library symbol of its class name (its art and instance names), put on
// before it is added so that its start finds them. A missing symbol is logged and the screen goes
// on bare.
template <class T, class... Args> std::shared_ptr<T> dressed(std::string_view symbol, Args&&... args) {
    auto screen = rt::make<T>(std::forward<Args>(args)...);
    utils::AssetLibrary::get().applySymbol(*screen, symbol);
    return screen;
}

} // namespace

ScreenManager::ScreenManager() : promptManager(rt::make<PromptManager>()) {
    setName("screenManager");
    addEventListener(rt::EventType::AddedToStage,
                     [](rt::Event&) { utils::Tracer::log("[TRACE]:", " Init ", "cls::ScreenManager"); },
                     {.once = true});
    addEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "release"),
                     [this](rt::Event&) { released_.clear(); });
}

ScreenManager::~ScreenManager() = default;

Callback ScreenManager::bind(void (ScreenManager::*op)()) {
    return [this, op] { (this->*op)(); };
}

void ScreenManager::place(rt::ContainerPtr& field, const rt::ContainerPtr& obj, const std::string& className,
                          bool dialog) {
    field = obj;
    kinds_[obj.get()] = Kind{className, dialog};
    int index = numChildren();
    if (!dialog) {
        // Below the lowest open dialog.
        for (int i = 0; i < numChildren(); ++i)
            if (isDialog(*getChildAt(i))) {
                index = i;
                break;
            }
    }
    addChildAt(obj, index);
}

void ScreenManager::destroyObj(const rt::DisplayObjectPtr& obj) {
    if (!obj) return;
    if (obj->parent() == this) removeChild(*obj);
    kinds_.erase(obj.get());
    // Kept to the next frame: the object removed is usually the one calling.
    released_.push_back(obj);
}

void ScreenManager::destroyField(rt::ContainerPtr& field) {
    if (field) destroyObj(field);
    field = nullptr;
}

std::string ScreenManager::classNameOf(const rt::DisplayObject& child) const {
    auto it = kinds_.find(&child);
    return it == kinds_.end() ? std::string() : it->second.className;
}

bool ScreenManager::isDialog(const rt::DisplayObject& child) const {
    auto it = kinds_.find(&child);
    return it != kinds_.end() && it->second.dialog;
}

std::vector<rt::ScriptScope> ScreenManager::scopes() const {
    std::vector<rt::ScriptScope> out;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto child = getChildAt(i);
        if (auto name = classNameOf(*child); !name.empty()) out.push_back({name, child});
    }
    return out;
}

// ---- screens ----

void ScreenManager::addSplashScreen() {
    place(_splashScreen,
          dressed<SplashScreen>(
              "SplashScreen", bind(&ScreenManager::addLoadingScreen), bind(&ScreenManager::addTitleScreen),
              bind(&ScreenManager::addLevelScreen), bind(&ScreenManager::addLevel0Screen),
              bind(&ScreenManager::addLevel1Screen), bind(&ScreenManager::addLevel2Screen),
              bind(&ScreenManager::addLevel3Screen), bind(&ScreenManager::addLevel4Screen),
              bind(&ScreenManager::addLevel5Screen), bind(&ScreenManager::addLevel6Screen),
              bind(&ScreenManager::addLevel7Screen), bind(&ScreenManager::addLevel8Screen),
              bind(&ScreenManager::addLevel9Screen), bind(&ScreenManager::addLevel10Screen),
              bind(&ScreenManager::addLevel11Screen), bind(&ScreenManager::addLevel12Screen),
              bind(&ScreenManager::destroySplashScreen)),
          "SplashScreen", false);
}

void ScreenManager::addLoadingScreen() {
    place(_loadingScreen,
          dressed<LoadingScreen>("LoadingScreen", bind(&ScreenManager::addTitleScreen),
                                 bind(&ScreenManager::addLevelScreen),
                                 bind(&ScreenManager::destroyLoadingScreen)),
          "LoadingScreen", false);
}

void ScreenManager::addTitleScreen() {
    place(_titleScreen,
          dressed<TitleScreen>(
              "TitleScreen", bind(&ScreenManager::addLevelScreen), bind(&ScreenManager::addMoreGamesPrompt),
              bind(&ScreenManager::addExitPrompt), bind(&ScreenManager::addPrivacyPrompt),
              bind(&ScreenManager::addRatePrompt), bind(&ScreenManager::addPrivacyOneTimePrompt),
              bind(&ScreenManager::addInterstitialPrompt), bind(&ScreenManager::destroyTitleScreen)),
          "TitleScreen", false);
}

void ScreenManager::addLevelScreen() {
    // The hub gets the rate operation before the interstitial one.
    place(_levelScreen,
          rt::make<LevelScreen>(
              bind(&ScreenManager::addTitleScreen), bind(&ScreenManager::addLevel0Screen),
              bind(&ScreenManager::addLevel1Screen), bind(&ScreenManager::addLevel2Screen),
              bind(&ScreenManager::addLevel3Screen), bind(&ScreenManager::addLevel4Screen),
              bind(&ScreenManager::addLevel5Screen), bind(&ScreenManager::addLevel6Screen),
              bind(&ScreenManager::addLevel7Screen), bind(&ScreenManager::addLevel8Screen),
              bind(&ScreenManager::addLevel9Screen), bind(&ScreenManager::addLevel10Screen),
              bind(&ScreenManager::addLevel11Screen), bind(&ScreenManager::addLevel12Screen),
              bind(&ScreenManager::addPreloadingPrompt), bind(&ScreenManager::addMoreGamesPrompt),
              bind(&ScreenManager::addExitPrompt), bind(&ScreenManager::addRatePrompt),
              bind(&ScreenManager::addInterstitialPrompt), bind(&ScreenManager::destroyLevelScreen)),
          "LevelScreen", false);
}

namespace {

using AddOp = void (ScreenManager::*)();
constexpr std::array<AddOp, ScreenManager::kLevels> kAddLevel{
    &ScreenManager::addLevel0Screen,  &ScreenManager::addLevel1Screen,  &ScreenManager::addLevel2Screen,
    &ScreenManager::addLevel3Screen,  &ScreenManager::addLevel4Screen,  &ScreenManager::addLevel5Screen,
    &ScreenManager::addLevel6Screen,  &ScreenManager::addLevel7Screen,  &ScreenManager::addLevel8Screen,
    &ScreenManager::addLevel9Screen,  &ScreenManager::addLevel10Screen, &ScreenManager::addLevel11Screen,
    &ScreenManager::addLevel12Screen,
};
constexpr std::array<AddOp, ScreenManager::kLevels> kDestroyLevel{
    &ScreenManager::destroyLevel0Screen,  &ScreenManager::destroyLevel1Screen,
    &ScreenManager::destroyLevel2Screen,  &ScreenManager::destroyLevel3Screen,
    &ScreenManager::destroyLevel4Screen,  &ScreenManager::destroyLevel5Screen,
    &ScreenManager::destroyLevel6Screen,  &ScreenManager::destroyLevel7Screen,
    &ScreenManager::destroyLevel8Screen,  &ScreenManager::destroyLevel9Screen,
    &ScreenManager::destroyLevel10Screen, &ScreenManager::destroyLevel11Screen,
    &ScreenManager::destroyLevel12Screen,
};

template <class T> rt::ContainerPtr makeLevel(std::array<Callback, 9> a) {
    auto level = rt::make<T>(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    utils::AssetLibrary::get().applySymbol(*level, level->className());
    return level;
}

} // namespace

void ScreenManager::addLevel(int n) {
    auto i = static_cast<std::size_t>(n);
    // The level screens get the interstitial operation before the rate one; only levels 0 to 5
    // get a ninth argument, the next level.
    std::array<Callback, 9> args{bind(&ScreenManager::addTitleScreen),
                                 bind(&ScreenManager::addLevelScreen),
                                 bind(&ScreenManager::addPreloadingPrompt),
                                 bind(&ScreenManager::addMoreGamesPrompt),
                                 bind(&ScreenManager::addExitPrompt),
                                 bind(&ScreenManager::addInterstitialPrompt),
                                 bind(&ScreenManager::addRatePrompt),
                                 bind(kDestroyLevel.at(i)),
                                 n <= 5 ? bind(kAddLevel.at(i + 1)) : Callback{}};
    using Maker = rt::ContainerPtr (*)(std::array<Callback, 9>);
    static constexpr std::array<Maker, kLevels> kMake{
        &makeLevel<Level0Screen>,  &makeLevel<Level1Screen>,  &makeLevel<Level2Screen>,
        &makeLevel<Level3Screen>,  &makeLevel<Level4Screen>,  &makeLevel<Level5Screen>,
        &makeLevel<Level6Screen>,  &makeLevel<Level7Screen>,  &makeLevel<Level8Screen>,
        &makeLevel<Level9Screen>,  &makeLevel<Level10Screen>, &makeLevel<Level11Screen>,
        &makeLevel<Level12Screen>,
    };
    place(_levelScreens.at(i), kMake.at(i)(std::move(args)), "Level" + std::to_string(n) + "Screen", false);
}

// ---- dialogs ----

void ScreenManager::addPreloadingPrompt() {
    place(_preloadingPrompt, rt::make<PreloadingPrompt>(bind(&ScreenManager::removePreloadingPrompt)),
          "PreloadingPrompt", true);
}

void ScreenManager::addMoreGamesPrompt() {
    place(_moreGamesPrompt, rt::make<MoreGamesPrompt>(bind(&ScreenManager::removeMoreGamesPrompt)),
          "MoreGamesPrompt", true);
}

void ScreenManager::addExitPrompt() {
    place(_exitPrompt, rt::make<ExitPrompt>(bind(&ScreenManager::removeExitPrompt)), "ExitPrompt", true);
}

void ScreenManager::addRatePrompt() {
    place(_ratePrompt, rt::make<RatePrompt>(bind(&ScreenManager::removeRatePrompt)), "RatePrompt", true);
}

void ScreenManager::addInterstitialPrompt() {
    place(_interstitialPrompt, rt::make<InterstitialPrompt>(bind(&ScreenManager::destroyInterstitialPrompt)),
          "InterstitialPrompt", true);
}

void ScreenManager::addPrivacyPrompt() {
    place(_privacyPrompt,
          rt::make<PrivacyPrompt>(bind(&ScreenManager::addPolicyPrompt),
                                  bind(&ScreenManager::removePrivacyPrompt)),
          "PrivacyPrompt", true);
}

void ScreenManager::addPolicyPrompt() {
    place(_policyPrompt,
          rt::make<PolicyPrompt>(bind(&ScreenManager::addPrivacyPrompt),
                                 bind(&ScreenManager::removePolicyPrompt)),
          "PolicyPrompt", true);
}

void ScreenManager::addPrivacyOneTimePrompt() {
    place(_privacyOneTimePrompt,
          rt::make<PrivacyOneTimePrompt>(bind(&ScreenManager::addPolicyPrompt),
                                         bind(&ScreenManager::removePrivacyOneTimePrompt)),
          "PrivacyOneTimePrompt", true);
}

// ---- by name ----

Callback ScreenManager::operation(const std::string& name) {
    static const std::unordered_map<std::string, AddOp> kOps = [] {
        std::unordered_map<std::string, AddOp> ops{
            {"addSplashScreen", &ScreenManager::addSplashScreen},
            {"addLoadingScreen", &ScreenManager::addLoadingScreen},
            {"addTitleScreen", &ScreenManager::addTitleScreen},
            {"addLevelScreen", &ScreenManager::addLevelScreen},
            {"destroySplashScreen", &ScreenManager::destroySplashScreen},
            {"destroyLoadingScreen", &ScreenManager::destroyLoadingScreen},
            {"destroyTitleScreen", &ScreenManager::destroyTitleScreen},
            {"destroyLevelScreen", &ScreenManager::destroyLevelScreen},
            {"addPreloadingPrompt", &ScreenManager::addPreloadingPrompt},
            {"addMoreGamesPrompt", &ScreenManager::addMoreGamesPrompt},
            {"addExitPrompt", &ScreenManager::addExitPrompt},
            {"addRatePrompt", &ScreenManager::addRatePrompt},
            {"addInterstitialPrompt", &ScreenManager::addInterstitialPrompt},
            {"addPrivacyPrompt", &ScreenManager::addPrivacyPrompt},
            {"addPolicyPrompt", &ScreenManager::addPolicyPrompt},
            {"addPrivacyOneTimePrompt", &ScreenManager::addPrivacyOneTimePrompt},
            {"removePreloadingPrompt", &ScreenManager::removePreloadingPrompt},
            {"removeMoreGamesPrompt", &ScreenManager::removeMoreGamesPrompt},
            {"removeExitPrompt", &ScreenManager::removeExitPrompt},
            {"removeRatePrompt", &ScreenManager::removeRatePrompt},
            {"destroyInterstitialPrompt", &ScreenManager::destroyInterstitialPrompt},
            {"removePrivacyPrompt", &ScreenManager::removePrivacyPrompt},
            {"removePolicyPrompt", &ScreenManager::removePolicyPrompt},
            {"removePrivacyOneTimePrompt", &ScreenManager::removePrivacyOneTimePrompt},
        };
        for (int n = 0; n < kLevels; ++n) {
            auto i = static_cast<std::size_t>(n);
            ops["addLevel" + std::to_string(n) + "Screen"] = kAddLevel.at(i);
            ops["destroyLevel" + std::to_string(n) + "Screen"] = kDestroyLevel.at(i);
        }
        return ops;
    }();
    auto it = kOps.find(name);
    return it == kOps.end() ? Callback{} : bind(it->second);
}

} // namespace cls
