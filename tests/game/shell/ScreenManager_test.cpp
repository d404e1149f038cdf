/*
 * Checks how the screen manager creates, stacks and removes screens and dialogs, by calling its
 * operations and comparing its children before and after. A table lists, for each add operation,
 * the operations that the new object must receive as positional arguments; the largest test runs
 * those arguments one at a time to see what they really do. The same table supplies the list of
 * add operations used to put one of everything on show. The remaining tests cover start-up log
 * lines, the fields that remember the latest instance, stacking order, delayed release and the
 * separate prompt manager.
 */
#include "ShellFixture.h"
#include "cls/Placeholder.h"
#include "cls/ScreenManager.h"
#include "cls/screens/TitleScreen.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using cls::ScreenManager;

namespace {

// The class an operation makes or removes: addLevel8Screen, destroyLevel8Screen -> Level8Screen.
std::string classOf(std::string op) {
    // At most one prefix is cut, and a name without one comes back unchanged. removeExitPrompt
    // gives ExitPrompt, so an add and its matching remove lead to the same class.
    for (std::string prefix : {"add", "destroy", "remove"})
        if (op.starts_with(prefix)) return op.substr(prefix.size());
    return op;
}

// Thirteen names, Level0 to Level12, in the order in which the splash and level-choice rows expect
// them.
std::vector<std::string> levelAdds() {
    std::vector<std::string> out;
    for (int n = 0; n < 13; ++n) out.push_back("addLevel" + std::to_string(n) + "Screen");
    return out;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Row {
    std::string op;
    std::vector<std::string> arguments; // the manager's operations, in order; "" for none given
};

// Twelve fixed rows plus thirteen level rows. The position of a name within a row is the position
// of the constructor argument, so reordering a row changes what is tested. The splash row, for
// example, has 3 + 13 + 1 = 17 arguments.
std::vector<Row> table() {
    std::vector<Row> rows = {
        {"addSplashScreen", concat({{"addLoadingScreen", "addTitleScreen", "addLevelScreen"},
                                    levelAdds(),
                                    {"destroySplashScreen"}})},
        {"addLoadingScreen", {"addTitleScreen", "addLevelScreen", "destroyLoadingScreen"}},
        {"addTitleScreen",
         {"addLevelScreen", "addMoreGamesPrompt", "addExitPrompt", "addPrivacyPrompt", "addRatePrompt",
          "addPrivacyOneTimePrompt", "addInterstitialPrompt", "destroyTitleScreen"}},
        {"addLevelScreen", concat({{"addTitleScreen"},
                                   levelAdds(),
                                   {"addPreloadingPrompt", "addMoreGamesPrompt", "addExitPrompt",
                                    "addRatePrompt", "addInterstitialPrompt", "destroyLevelScreen"}})},
        {"addPreloadingPrompt", {"removePreloadingPrompt"}},
        {"addMoreGamesPrompt", {"removeMoreGamesPrompt"}},
        {"addExitPrompt", {"removeExitPrompt"}},
        {"addRatePrompt", {"removeRatePrompt"}},
        {"addInterstitialPrompt", {"destroyInterstitialPrompt"}},
        {"addPrivacyPrompt", {"addPolicyPrompt", "removePrivacyPrompt"}},
        {"addPolicyPrompt", {"addPrivacyPrompt", "removePolicyPrompt"}},
        {"addPrivacyOneTimePrompt", {"addPolicyPrompt", "removePrivacyOneTimePrompt"}},
    };
    // The ninth argument leads to the next level, and only levels 0 to 5 have one: level 5 gets
    // addLevel6Screen, while levels 6 to 12 get "". The empty entry keeps its place, so each level
    // still has nine arguments.
    for (int n = 0; n < 13; ++n) {
        std::string level = "Level" + std::to_string(n) + "Screen";
        rows.push_back({"add" + level,
                        {"addTitleScreen", "addLevelScreen", "addPreloadingPrompt", "addMoreGamesPrompt",
                         "addExitPrompt", "addInterstitialPrompt", "addRatePrompt", "destroy" + level,
                         n <= 5 ? "addLevel" + std::to_string(n + 1) + "Screen" : ""}});
    }
    return rows;
}

// Returns the add operations themselves, such as addExitPrompt, in table order; classOf() turns
// them into class names.
std::vector<std::string> allKinds() {
    std::vector<std::string> out;
    for (const auto& row : table()) out.push_back(row.op);
    return out;
}

class ScreenManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shelltest::resetShellState();
        // Acknowledged: a title start would otherwise add the one-time privacy notice as well.
        cls::data::AppConfig::privacyOneTimeClickedStatus = true;
    }
    // The Back key handlers are removed through a static call, so this works without a title
    // screen at hand.
    void TearDown() override {
        cls::screens::TitleScreen::removeBackKeyHandlers();
        shelltest::resetShellState();
    }

    // Emptying the stage first leaves the new manager as its only child. It is put on the stage
    // because that is what starts it.
    std::shared_ptr<ScreenManager> freshManager() {
        stage->removeChildren();
        auto m = rt::make<ScreenManager>();
        stage->addChild(m);
        return m;
    }
    // Children are listed from the bottom of the display order to the top, so the expected lists
    // below read in that direction.
    static std::vector<std::string> classes(const ScreenManager& m) {
        std::vector<std::string> out;
        for (const auto& c : m.children()) out.push_back(m.classNameOf(*c));
        return out;
    }

    rt::StagePtr stage = rt::make<rt::Stage>();
    shelltest::LogCatcher log;
};

} // namespace

// Every positional argument is checked by what it does: with one instance of every kind shown and
// the object under test added last, an add argument adds exactly its class on top, a destroy or
// remove argument takes off exactly the instance in its field.
TEST_F(ScreenManagerTest, EveryConstructorGetsItsOperationsInOrder) {
    for (const auto& row : table()) {
        // Running an argument changes what is on show, so each one gets its own manager. The
        // splash row alone builds 17 of them.
        for (std::size_t i = 0; i < row.arguments.size(); ++i) {
            SCOPED_TRACE(row.op + " argument " + std::to_string(i + 1) + " (" + row.arguments[i] + ")");
            auto m = freshManager();
            // One of every kind must be on show, or a destroy or remove argument could have
            // nothing to take off.
            for (const auto& kind : allKinds()) m->operation(kind)();
            std::vector<rt::DisplayObjectPtr> shown = m->children();
            // Makes a second instance of this kind, and the manager's field now refers to it.
            m->operation(row.op)();
            std::shared_ptr<cls::Placeholder> created;
            // The new object is found by comparing with the earlier children, not by taking the
            // last one, because a screen is inserted below open dialogs.
            for (const auto& c : m->children())
                if (std::find(shown.begin(), shown.end(), c) == shown.end())
                    created = std::dynamic_pointer_cast<cls::Placeholder>(c);
            ASSERT_NE(created, nullptr);
            ASSERT_EQ(created->className(), classOf(row.op));
            // Stops here on a wrong count, which keeps the index below in range.
            ASSERT_EQ(created->arguments().size(), row.arguments.size());

            const auto& arg = created->arguments()[i];
            if (row.arguments[i].empty()) {
                EXPECT_FALSE(arg) << "an argument that should not be given";
                continue;
            }
            ASSERT_TRUE(arg);
            std::vector<rt::DisplayObjectPtr> before = m->children();
            // The call may take its own object off the manager. The pointer held in created keeps
            // that object, and the argument list that arg refers to, alive.
            arg();
            std::vector<rt::DisplayObjectPtr> after = m->children();
            std::vector<rt::DisplayObjectPtr> added, removed;
            // Comparing pointers in both directions also catches a swap, which would leave the
            // number of children unchanged.
            for (const auto& c : after)
                if (std::find(before.begin(), before.end(), c) == before.end()) added.push_back(c);
            for (const auto& c : before)
                if (std::find(after.begin(), after.end(), c) == after.end()) removed.push_back(c);

            const std::string& name = row.arguments[i];
            if (name.starts_with("add")) {
                ASSERT_EQ(added.size(), 1u);
                EXPECT_TRUE(removed.empty());
                EXPECT_EQ(m->classNameOf(*added[0]), classOf(name));
            } else {
                EXPECT_TRUE(added.empty());
                ASSERT_EQ(removed.size(), 1u);
                EXPECT_EQ(std::dynamic_pointer_cast<cls::Placeholder>(removed[0])->className(),
                          classOf(name));
                // Two instances of this class were on show, and the newer one must go. For
                // addExitPrompt, removeExitPrompt takes off the second dialog and leaves the
                // first.
                if (classOf(name) == created->className()) {
                    EXPECT_EQ(removed[0], created);
                }
            }
        }
    }
}

TEST_F(ScreenManagerTest, EachAddStartsItsObjectInsideTheCall) {
    auto m = freshManager();
    // The manager's own start writes this single line and shows no screen by itself.
    EXPECT_EQ(log.lines, std::vector<std::string>{"[TRACE]: Init cls::ScreenManager"});
    for (const auto& kind : allKinds()) {
        SCOPED_TRACE(kind);
        // Cleared for each kind, so the first line below belongs to this operation.
        log.lines.clear();
        m->operation(kind)();
        // The privacy notices and the policy page write no lines; the more-games panel its own.
        const std::string cls = classOf(kind);
        if (cls == "PrivacyPrompt" || cls == "PolicyPrompt" || cls == "PrivacyOneTimePrompt") {
            // The streamed front() is evaluated only if the check fails, when there is at least
            // one line to read.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            EXPECT_NE(m->getChildByName(cls), nullptr);
            continue;
        }
        // First: the rest of a screen's start (its transition and sound lines) follows it.
        ASSERT_FALSE(log.lines.empty());
        // For addLevel8Screen the line is "[TRACE]: Init Level8Screen". The more-games line has
        // another name and no space after the colon.
        EXPECT_EQ(log.lines.front(),
                  cls == "MoreGamesPrompt" ? "[TRACE]:Init MoreGamesClass" : "[TRACE]: Init " + cls);
    }
}

TEST_F(ScreenManagerTest, DestroyAndRemoveActOnTheirOwnFieldOnly) {
    auto m = freshManager();
    m->addSplashScreen();
    m->destroySplashScreen();
    // Destroying clears the field as well as the child, which is why the repeated call below finds
    // nothing to do.
    EXPECT_EQ(m->_splashScreen, nullptr);
    EXPECT_EQ(m->numChildren(), 0);
    m->destroySplashScreen(); // again: nothing
    m->removeExitPrompt();    // never shown: nothing

    m->addLevel7Screen();
    m->addLevel8Screen();
    m->addLevel9Screen();
    // Levels 8 and 9 go while 7 stays, so neighbouring entries of the level array must not affect
    // each other.
    m->destroyLevel8Screen();
    m->destroyLevel9Screen();
    EXPECT_EQ(classes(*m), std::vector<std::string>{"Level7Screen"});
    EXPECT_NE(m->_levelScreens[7], nullptr);
    EXPECT_EQ(m->_levelScreens[8], nullptr);

    // A null object is accepted and changes nothing.
    m->destroyObj(nullptr);
    m->destroyObj(m->_levelScreens[7]);
    EXPECT_EQ(m->numChildren(), 0);
    EXPECT_NE(m->_levelScreens[7], nullptr); // destroyObj leaves the field alone
}

TEST_F(ScreenManagerTest, AddingAKindAgainMakesASecondInstanceAndForgetsTheFirst) {
    auto m = freshManager();
    m->addRatePrompt();
    // Copied now, because the next add overwrites the field and the older dialog could then be
    // reached only through the children.
    auto first = m->_ratePrompt;
    m->addRatePrompt();
    EXPECT_NE(m->_ratePrompt, first);
    EXPECT_EQ(m->numChildren(), 2);
    m->removeRatePrompt();
    ASSERT_EQ(m->numChildren(), 1);
    EXPECT_EQ(m->getChildAt(0), first);
    // The first removal emptied the field, so this one has no target and the older dialog stays on
    // show.
    m->removeRatePrompt();
    EXPECT_EQ(m->numChildren(), 1);
}

// A screen that arrives while dialogs are open goes below them: the exit dialog above all must
// stay reachable, or its flag stays set and the Back key is dead for the rest of the run.
TEST_F(ScreenManagerTest, DialogsStayAboveScreensAddedAfterThem) {
    auto m = freshManager();
    m->addTitleScreen();
    m->addExitPrompt();
    EXPECT_EQ(classes(*m), (std::vector<std::string>{"TitleScreen", "ExitPrompt"}));
    m->addRatePrompt();
    // Taking the title off leaves both dialogs, so the next screen has to go in at the bottom and
    // not at the end.
    m->destroyTitleScreen();
    m->addLevelScreen();
    EXPECT_EQ(classes(*m), (std::vector<std::string>{"LevelScreen", "ExitPrompt", "RatePrompt"}));
    // A further screen goes above the screens already there but below the lowest dialog.
    m->addLevel3Screen();
    EXPECT_EQ(classes(*m),
              (std::vector<std::string>{"LevelScreen", "Level3Screen", "ExitPrompt", "RatePrompt"}));
    m->removeExitPrompt();
    m->removeRatePrompt();
    m->addPrivacyPrompt();
    m->destroyLevelScreen();
    m->destroyLevel3Screen();
    m->addTitleScreen();
    EXPECT_EQ(classes(*m), (std::vector<std::string>{"TitleScreen", "PrivacyPrompt"}));

    std::vector<std::string> scopes;
    for (const auto& s : m->scopes()) scopes.push_back(s.className);
    // Scopes follow the order of creation, not of display: the prompt was made before the title
    // but is drawn above it. Objects that were taken off are no longer listed.
    EXPECT_EQ(scopes, (std::vector<std::string>{"PrivacyPrompt", "TitleScreen"}));
}

TEST_F(ScreenManagerTest, ARemovedScreenLivesUntilTheNextFrame) {
    auto m = freshManager();
    m->addTitleScreen();
    // A weak pointer lets the test watch the screen without keeping it alive itself.
    std::weak_ptr<rt::DisplayObject> title = m->_titleScreen;
    m->destroyTitleScreen();
    EXPECT_FALSE(title.expired()) << "released while its own callback may still run";
    // The manager lets go of removed objects when the frame advances, after the callbacks that
    // removed them have returned.
    stage->advanceFrame();
    EXPECT_TRUE(title.expired());
}

TEST_F(ScreenManagerTest, ThePromptManagerIsKeptButNeverShown) {
    auto m = freshManager();
    ASSERT_NE(m->promptManager, nullptr);
    EXPECT_EQ(m->promptManager->parent(), nullptr);
    EXPECT_EQ(m->promptManager->numChildren(), 0);
    // It exists but has not started, because starting depends on being placed on the stage; the
    // trace line appears once it is added below.
    EXPECT_TRUE(log.with("[TRACE]: Init cls::PromptManager").empty());

    // Its own operations work like the screen manager's, on its own children.
    auto p = m->promptManager;
    stage->addChild(p);
    EXPECT_EQ(log.with("[TRACE]: Init cls::PromptManager").size(), 1u);
    p->addExitPrompt();
    p->addInterstitialPrompt();
    EXPECT_EQ(p->numChildren(), 2);
    EXPECT_NE(p->_exitPrompt->getChildByName("no"), nullptr) << "in its art, as the screen manager makes it";
    // This pointer holds the dialog while its own argument removes it from the prompt manager.
    auto exit = std::dynamic_pointer_cast<cls::Placeholder>(p->_exitPrompt);
    // The exit dialog's only argument is its removal, and here it must clear the prompt manager's
    // field, not the screen manager's.
    exit->arguments().at(0)();
    EXPECT_EQ(p->_exitPrompt, nullptr);
    p->destroyInterstitialPrompt();
    EXPECT_EQ(p->numChildren(), 0);
}
