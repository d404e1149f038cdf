/*
 * Builds the game's screens and dialogs, hands each its list of callbacks, and adds or removes
 * them as children of one container. An add makes the object and passes it to place(), which fills
 * the field, records the class name and kind in kinds_, and picks the child index; removal goes
 * through destroyField() and destroyObj(), which undo this and park the object in released_.
 * Levels share one path driven by kLevelKinds, indexed by level number. The lookups classNameOf(),
 * isDialog() and scopes() read kinds_, so an object is known to them only between its place() and
 * its removal.
 */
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
    // The arguments go to the constructor unchanged, in the order given. They are positional
    // callbacks of one type, so the compiler cannot notice two that are swapped.
    auto screen = rt::make<T>(std::forward<Args>(args)...);
    utils::AssetLibrary::get().applySymbol(*screen, symbol);
    return screen;
}

// A screen constructed from a tuple of callbacks (the level adds spliced into its list).
template <class T, class Tuple> std::shared_ptr<T> makeFrom(Tuple&& callbacks) {
    // std::apply spreads the elements into separate constructor arguments, and works for a
    // std::array as well as a tuple, which makeLevel() relies on. It applies no library symbol;
    // that is left to the caller.
    return std::apply([](auto&&... c) { return rt::make<T>(std::forward<decltype(c)>(c)...); },
                      std::forward<Tuple>(callbacks));
}

// The thirteen levels: how each is made (from its nine positional callbacks, in the symbol of its
// class) and the art it needs. The manager's level adds, the lists the splash and the hub are
// given and the library check all come from this one table.
struct LevelKind {
    // A plain function pointer hides the concrete level type, so levels of thirteen different
    // classes can sit in one array.
    rt::ContainerPtr (*make)(std::array<Callback, 9>);
    std::vector<utils::ArtPath> (*art)();
};

// Takes the symbol name from the level itself, while addLevel() records levelClass(n) for lookups.
// The two names come from different places, so a renamed level class needs both kept in step.
template <class T> rt::ContainerPtr makeLevel(std::array<Callback, 9> callbacks) {
    auto level = makeFrom<T>(std::move(callbacks));
    utils::AssetLibrary::get().applySymbol(*level, level->className());
    return level;
}

// Each level class must offer a static artPaths() and a constructor taking nine callbacks, or the
// table below does not compile.
template <class T> constexpr LevelKind levelKind() { return {&makeLevel<T>, &T::artPaths}; }

// The position is the level number: entry 3 must be Level3Screen, since addLevel(3) reads index 3.
// When kLevels grows, add an entry here too, because a short list still compiles and leaves null
// function pointers at the end.
constexpr std::array<LevelKind, ScreenManager::kLevels> kLevelKinds{
    levelKind<Level0Screen>(),  levelKind<Level1Screen>(),  levelKind<Level2Screen>(),
    levelKind<Level3Screen>(),  levelKind<Level4Screen>(),  levelKind<Level5Screen>(),
    levelKind<Level6Screen>(),  levelKind<Level7Screen>(),  levelKind<Level8Screen>(),
    levelKind<Level9Screen>(),  levelKind<Level10Screen>(), levelKind<Level11Screen>(),
    levelKind<Level12Screen>(),
};

// For example, 8 gives "Level8Screen". operation() puts "add" or "destroy" before it to match a
// level's operation name.
std::string levelClass(int n) { return "Level" + std::to_string(n) + "Screen"; }

// The test is made at compile time, so a dialog whose wearsArt() is false adds no entry and its
// artPaths() is not even instantiated.
template <class T> void addDialogArt(std::vector<ScreenManager::ScreenArt>& out) {
    if constexpr (T::wearsArt()) out.push_back({std::string(T::kSetup.className), T::artPaths()});
}

} // namespace

ScreenManager::ScreenManager() : promptManager(rt::make<PromptManager>()) {
    setName("screenManager");
    addEventListener(rt::EventType::AddedToStage,
                     [](rt::Event&) { utils::Tracer::log("[TRACE]:", " Init ", "cls::ScreenManager"); },
                     {.once = true});
    // Runs on each enter-frame event and drops the references destroyObj() kept. An object is
    // freed here unless something else still holds it.
    addEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "release"),
                     [this](rt::Event&) { released_.clear(); });
}

ScreenManager::~ScreenManager() = default;

// The callback holds the manager by plain pointer and does not keep it alive, so it may be called
// only while the manager exists.
Callback ScreenManager::bind(void (ScreenManager::*op)()) {
    return [this, op] { (this->*op)(); };
}

void ScreenManager::place(rt::ContainerPtr& field, const rt::ContainerPtr& obj, const std::string& className,
                          bool dialog) {
    // The field and the kind are recorded before the object is attached, because its start runs
    // inside addChildAt and may already look itself up or call its own removal.
    field = obj;
    kinds_[obj.get()] = Kind{className, dialog};
    // The count of children as an index means on top, which is where a dialog stays. With children
    // TitleScreen, ExitPrompt and a new level screen, the loop finds the dialog at 1, so the level
    // goes in at 1 and ExitPrompt moves up to 2. With no dialog open, a screen also goes on top.
    int index = numChildren();
    if (!dialog) {
        // Below the lowest open dialog.
        for (int i = 0; i < numChildren(); ++i)
            if (isDialog(*getChildAt(i))) {
                // The search runs from the bottom, so the first dialog found is the lowest one.
                index = i;
                break;
            }
    }
    addChildAt(obj, index);
}

void ScreenManager::destroyObj(const rt::DisplayObjectPtr& obj) {
    if (!obj) return;
    // An object that has already left this container is not detached again, but is still forgotten
    // and kept until the next frame.
    if (obj->parent() == this) removeChild(*obj);
    // The key is a bare address. It is erased while released_ is about to hold the object, so a
    // later object that reuses the address cannot inherit this name and kind.
    kinds_.erase(obj.get());
    // Kept to the next frame: the object removed is usually the one calling.
    released_.push_back(obj);
}

// destroyObj() has stored its own reference by the time the field is cleared, so the clearing does
// not free the object. With an empty field nothing happens, so a repeated destroy call is
// harmless.
void ScreenManager::destroyField(rt::ContainerPtr& field) {
    if (field) destroyObj(field);
    field = nullptr;
}

std::string ScreenManager::classNameOf(const rt::DisplayObject& child) const {
    auto it = kinds_.find(&child);
    // Only the address is compared, so the child may be of any display type, and one that place()
    // never added gives an empty string.
    return it == kinds_.end() ? std::string() : it->second.className;
}

bool ScreenManager::isDialog(const rt::DisplayObject& child) const {
    auto it = kinds_.find(&child);
    // A child without an entry counts as no dialog, so place() passes over it when it looks for
    // the lowest one.
    return it != kinds_.end() && it->second.dialog;
}

std::vector<rt::ScriptScope> ScreenManager::scopes() const {
    std::vector<rt::ScriptScope> out;
    // The last child is drawn on top, so counting down gives topmost first: children TitleScreen,
    // ExitPrompt come out as ExitPrompt, TitleScreen. Children without a recorded name are left
    // out.
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto child = getChildAt(i);
        if (auto name = classNameOf(*child); !name.empty()) out.push_back({name, child});
    }
    return out;
}

// ---- screens ----

void ScreenManager::addSplashScreen() {
    // The splash gets 17 callbacks: three screen adds, the thirteen level adds, then its own
    // removal. tuple_cat joins them into one flat list that must match the constructor's order.
    auto splash = makeFrom<SplashScreen>(
        std::tuple_cat(std::tuple{bind(&ScreenManager::addLoadingScreen),
                                  bind(&ScreenManager::addTitleScreen), bind(&ScreenManager::addLevelScreen)},
                       levelAdds(), std::tuple{bind(&ScreenManager::destroySplashScreen)}));
    // makeFrom() applied no symbol, so it is done here, before place() attaches the splash and its
    // start runs.
    utils::AssetLibrary::get().applySymbol(*splash, "SplashScreen");
    place(_splashScreen, splash, "SplashScreen", false);
}

void ScreenManager::addLoadingScreen() {
    // Two ways onward, then its own removal as the last argument.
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

// The hub's list has 20 callbacks: the title, the thirteen levels, five dialogs and its own
// removal.
void ScreenManager::addLevelScreen() {
    // The hub gets the rate operation before the interstitial one.
    place(_levelScreen,
          makeFrom<LevelScreen>(std::tuple_cat(
              std::tuple{bind(&ScreenManager::addTitleScreen)}, levelAdds(),
              std::tuple{bind(&ScreenManager::addPreloadingPrompt), bind(&ScreenManager::addMoreGamesPrompt),
                         bind(&ScreenManager::addExitPrompt), bind(&ScreenManager::addRatePrompt),
                         bind(&ScreenManager::addInterstitialPrompt),
                         bind(&ScreenManager::destroyLevelScreen)})),
          "LevelScreen", false);
}

std::array<Callback, ScreenManager::kLevels> ScreenManager::levelAdds() {
    std::array<Callback, kLevels> adds;
    // n is captured by value, so each callback keeps its own number; captured by reference, they
    // would all refer to a loop variable that is gone.
    for (int n = 0; n < kLevels; ++n) adds[static_cast<std::size_t>(n)] = [this, n] { addLevel(n); };
    return adds;
}

// Level 3, for example, gets destroyLevel(3) as its eighth callback and addLevel(4) as its ninth,
// while level 6 gets an empty ninth, which it must test before calling.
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
                                 [this, n] { destroyLevel(n); },
                                 n <= 5 ? Callback([this, n] { addLevel(n + 1); }) : Callback{}};
    // Both lookups are checked: a number outside 0 to 12 throws std::out_of_range, and a negative
    // one does too, since the cast turns it into a huge index.
    place(_levelScreens.at(i), kLevelKinds.at(i).make(std::move(args)), levelClass(n), false);
}

// Static, so the library check needs no manager. The list holds the hub, the title and the
// thirteen levels, 15 entries, plus up to eight dialogs; the splash and loading screens are not in
// it.
std::vector<ScreenManager::ScreenArt> ScreenManager::art() {
    std::vector<ScreenArt> out{{"LevelScreen", LevelScreen::art().paths()},
                               {"TitleScreen", TitleScreen::art().paths()}};
    for (int n = 0; n < kLevels; ++n)
        out.push_back({levelClass(n), kLevelKinds.at(static_cast<std::size_t>(n)).art()});
    addDialogArt<PreloadingPrompt>(out);
    addDialogArt<MoreGamesPrompt>(out);
    addDialogArt<ExitPrompt>(out);
    addDialogArt<RatePrompt>(out);
    addDialogArt<InterstitialPrompt>(out);
    addDialogArt<PrivacyPrompt>(out);
    addDialogArt<PolicyPrompt>(out);
    addDialogArt<PrivacyOneTimePrompt>(out);
    return out;
}

// ---- dialogs ----

void ScreenManager::addPreloadingPrompt() {
    // Each dialog is given the manager's removal for its own field, so closing goes through
    // destroyField(). The last argument, true, is what places it above the screens.
    place(_preloadingPrompt, makeDialog<PreloadingPrompt>(bind(&ScreenManager::removePreloadingPrompt)),
          "PreloadingPrompt", true);
}

void ScreenManager::addMoreGamesPrompt() {
    place(_moreGamesPrompt, makeDialog<MoreGamesPrompt>(bind(&ScreenManager::removeMoreGamesPrompt)),
          "MoreGamesPrompt", true);
}

void ScreenManager::addExitPrompt() {
    place(_exitPrompt, makeDialog<ExitPrompt>(bind(&ScreenManager::removeExitPrompt)), "ExitPrompt", true);
}

void ScreenManager::addRatePrompt() {
    place(_ratePrompt, makeDialog<RatePrompt>(bind(&ScreenManager::removeRatePrompt)), "RatePrompt", true);
}

void ScreenManager::addInterstitialPrompt() {
    place(_interstitialPrompt,
          makeDialog<InterstitialPrompt>(bind(&ScreenManager::destroyInterstitialPrompt)),
          "InterstitialPrompt", true);
}

void ScreenManager::addPrivacyPrompt() {
    // This dialog and PolicyPrompt each get the other's add, so a player can go back and forth.
    // Neither add removes the dialog that called it; that takes a separate call to its own
    // removal.
    place(_privacyPrompt,
          makeDialog<PrivacyPrompt>(bind(&ScreenManager::addPolicyPrompt),
                                    bind(&ScreenManager::removePrivacyPrompt)),
          "PrivacyPrompt", true);
}

void ScreenManager::addPolicyPrompt() {
    place(_policyPrompt,
          makeDialog<PolicyPrompt>(bind(&ScreenManager::addPrivacyPrompt),
                                   bind(&ScreenManager::removePolicyPrompt)),
          "PolicyPrompt", true);
}

void ScreenManager::addPrivacyOneTimePrompt() {
    // Opens the same PolicyPrompt as PrivacyPrompt does, and that dialog's way back is
    // addPrivacyPrompt.
    place(_privacyOneTimePrompt,
          makeDialog<PrivacyOneTimePrompt>(bind(&ScreenManager::addPolicyPrompt),
                                           bind(&ScreenManager::removePrivacyOneTimePrompt)),
          "PrivacyOneTimePrompt", true);
}

// ---- by name ----

Callback ScreenManager::operation(const std::string& name) {
    using Op = void (ScreenManager::*)();
    // Built once, on the first call, and shared by all managers: it holds unbound member pointers,
    // and bind() ties the chosen one to this manager.
    static const std::unordered_map<std::string, Op> kOps = [] {
        std::unordered_map<std::string, Op> ops{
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
        return ops;
    }();
    // Level names are generated rather than listed in the table. "destroyLevel8Screen" matches at
    // n = 8; the whole name is compared, so "addLevel12Screen" does not stop at level 1, and
    // "addLevelScreen", which has no number, falls through to the table.
    for (int n = 0; n < kLevels; ++n) {
        if (name == "add" + levelClass(n)) return [this, n] { addLevel(n); };
        if (name == "destroy" + levelClass(n)) return [this, n] { destroyLevel(n); };
    }
    auto it = kOps.find(name);
    return it == kOps.end() ? Callback{} : bind(it->second);
}

} // namespace cls
