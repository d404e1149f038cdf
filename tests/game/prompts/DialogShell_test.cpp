// The dialog shell: a dialog made of it starts, wires and closes as every dialog does, and leaves
// nothing behind once the screen manager has taken it off.
#include "cls/ScreenManager.h"
#include "cls/prompts/DialogShell.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using cls::prompts::Dialog;
using cls::prompts::DialogSetup;

constexpr const char* kArt = R"({"symbols": {
  "AskPrompt": {"children": [
    {"name": "panel", "shape": [{"rect": [200, 100, 880, 600], "fill": "#fff8e1"}]},
    {"name": "yes", "x": 400, "y": 500, "clip": {"children": [{"shape": [{"rect": [-60, -40, 120, 80], "fill": "#43a047"}]}]}},
    {"name": "no", "x": 880, "y": 500, "clip": {"children": [{"shape": [{"rect": [-60, -40, 120, 80], "fill": "#e53935"}]}]}}
  ]}
}})";

// A small dialog as the dialogs' own work will write them: two answers, a flag, a pending close.
class AskPrompt : public Dialog<AskPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "AskPrompt", .logsRemove = true, .opensOther = true};
    using Dialog::Dialog;

    static const cls::utils::ArtTable<AskPrompt>& art() {
        static const cls::utils::ArtTable<AskPrompt> table{{&AskPrompt::yes_, "yes"},
                                                           {&AskPrompt::no_, "no"}};
        return table;
    }

    inline static bool open_ = false;
    std::vector<std::string> heard;
    rt::MovieClipPtr yes_, no_;

  protected:
    void open() override {
        open_ = true;
        heard.push_back(yes_ && no_ ? "open with its art" : "open bare");
        listenButtons({yes_, no_});
        // Closes by itself later unless answered (the house interstitial's way), fades its "yes"
        // meanwhile and notes the time: after a close, none of the three may happen.
        rt::Tween::delayedCall(
            10, [this] { close(); }, owner());
        rt::Tween::delayedCall(
            9, [this] { heard.push_back("nine seconds on"); }, owner());
        if (yes_) rt::Tween::to(yes_, 10, {{"alpha", 0}}, {.owner = owner()});
    }
    void onButton(std::string_view name, rt::Event&) override {
        heard.push_back(std::string(name));
        if (name == "yes") {
            close();
            openOther();
        } else {
            close();
        }
    }
    void closing() override {
        open_ = false;
        // Still wired: the unwiring comes after.
        heard.push_back(yes_->hasEventListener(rt::EventType::Click) ? "closing, wired" : "closing, unwired");
    }
};

// The same without lines, and without a dialog to open.
class QuietPrompt : public Dialog<QuietPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "QuietPrompt", .logsInit = false};
    using Dialog::Dialog;
    using DialogShell::close;
};

class DialogShellTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(art.loadText(kArt, "dialog probe"));
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        setScopes([this] {
            std::vector<rt::ScriptScope> out;
            if (dialog && dialog->parent()) out.push_back({"AskPrompt", dialog});
            return out;
        });
        AskPrompt::open_ = false;
        lines.clear(); // the manager's own Init line
    }
    void TearDown() override {
        dialog.reset();
        engine.stage().removeChildren();
        GameTest::TearDown();
    }
    // Added over everything, its remove callback the manager's, as the manager adds dialogs.
    void addAsk() {
        dialog = rt::make<AskPrompt>([this] { ++opened; }, [this] { manager->destroyObj(dialog); });
        art.applySymbol(*dialog, "AskPrompt");
        manager->addChild(dialog);
    }

    rt::Library art;
    std::shared_ptr<AskPrompt> dialog;
    int opened = 0;
};

TEST_F(DialogShellTest, StartsWithItsLineArtAndButtonsAndClosesInOrderOnce) {
    addAsk();
    EXPECT_EQ(linesStarting("[TRACE]:"), std::vector<std::string>{"[TRACE]: Init AskPrompt"});
    EXPECT_TRUE(AskPrompt::open_);
    ASSERT_EQ(dialog->arguments().size(), 2u) << "the dialog it opens, then its remove callback";

    play("tap AskPrompt:yes");
    EXPECT_EQ(dialog->heard, (std::vector<std::string>{"open with its art", "yes", "closing, wired"}));
    EXPECT_EQ(linesStarting("[TRACE]:"),
              (std::vector<std::string>{"[TRACE]: Init AskPrompt", "[TRACE]: Remove  AskPrompt"}));
    EXPECT_FALSE(AskPrompt::open_);
    EXPECT_EQ(opened, 1) << "after it closed";
    EXPECT_EQ(dialog->parent(), nullptr) << "the manager took it off";
    EXPECT_TRUE(dialog->isClosed());
    for (const auto& b : {dialog->yes_, dialog->no_}) EXPECT_FALSE(b->hasEventListener(rt::EventType::Click));

    // Its pending calls and tweens were stopped with it: ten seconds on, nothing more happens.
    const double alpha = dialog->yes_->alpha();
    seconds(11);
    EXPECT_EQ(dialog->heard, (std::vector<std::string>{"open with its art", "yes", "closing, wired"}));
    EXPECT_EQ(dialog->yes_->alpha(), alpha) << "its fade went on";
    EXPECT_EQ(count("[TRACE]: Remove  AskPrompt"), 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(DialogShellTest, APendingCloseClosesItOnceAndLaterTapsDoNothing) {
    addAsk();
    seconds(10.5);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(dialog->parent(), nullptr);
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
    dialog->no_->dispatchEvent(click);
    EXPECT_EQ(count("[TRACE]: Remove  AskPrompt"), 1);
    EXPECT_EQ(opened, 0) << "closing by itself opens nothing";
}

TEST_F(DialogShellTest, ABareDialogShowsNothingAndItsLinesAreItsSetupsOwn) {
    int removed = 0;
    auto quiet = rt::make<QuietPrompt>([&] { ++removed; });
    manager->addChild(quiet);
    EXPECT_EQ(quiet->numChildren(), 0);
    EXPECT_EQ(quiet->arguments().size(), 1u);
    quiet->close();
    quiet->close();
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(linesStarting("[TRACE]:").empty());

    // A game dialog with art of its own is dressed in its symbol by the manager.
    manager->addRatePrompt();
    ASSERT_NE(manager->_ratePrompt, nullptr);
    EXPECT_NE(manager->_ratePrompt->getChildByName("never"), nullptr);
    EXPECT_EQ(linesStarting("[TRACE]:"), std::vector<std::string>{"[TRACE]: Init RatePrompt"});
}

} // namespace
