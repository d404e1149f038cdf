// The shopping list: the draw, what the card and the side panel show of it, the ticks and the goods
// after completions, and the checkout's unlock.
#include "HubFixture.h"

#include "runtime/tween/Tween.h"

#include <algorithm>
#include <map>
#include <set>

namespace hubtest {
namespace {

// Each test here sets up the trip in the static Repository, opens a hub and reads the result from
// the display tree by path. Repository outlives a hub, so a test that opens several hubs either
// relies on what the last one stored or clears it by hand. Destroying the hub and killing the
// tweens between openings keeps one round's animations out of the next.
class ShoppingListTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        startManager();
    }

    // The card is addressed by level number, so card(6, "ok") is "LevelScreen:list.item6.ok"
    // wherever level 6 stands in the list.
    std::string card(int n, const std::string& part) const {
        return "LevelScreen:list.item" + std::to_string(n) + "." + part;
    }
    // Here i is the 1-based place in the list, not a level number; which level a row shows is told
    // by its frame.
    std::string panel(int i) const { return "LevelScreen:slide.btnItems.item" + std::to_string(i); }
    // Carrier 1 keeps its goods under "cos" and any other value under "cart"; the inner "cos"
    // belongs to both paths. product(2, 6) gives "LevelScreen:lvl.character.cart.cos.items.item6".
    std::string product(int carrier, int n) const {
        return std::string("LevelScreen:lvl.character.") + (carrier == 1 ? "cos" : "cart") +
               ".cos.items.item" + std::to_string(n);
    }
    // A path that finds no movie clip gives -1, so a comparison with a real frame fails with a
    // message instead of dereferencing null.
    int frameOf(const std::string& path) const {
        auto clip = findAs<rt::MovieClip>(path);
        return clip ? clip->currentFrame() : -1;
    }
};

// The seeds are the fixed numbers 1 to 800, so the counts do not vary by chance from run to run
// and the bounds below cannot fail now and then.
TEST_F(ShoppingListTest, EveryDrawIsThreeDifferentPlayableLevelsAndAllAreEquallyLikely) {
    // (slot, level) -> how often; 8 levels per slot, so 1 in 8 each.
    std::map<std::pair<int, int>, int> seen;
    std::set<std::vector<int>> distinct;
    const int draws = 800;
    for (int seed = 1; seed <= draws; ++seed) {
        // Opening the hub leaves this flag true, as checked below. It is cleared before each round
        // so that every seed makes a draw of its own instead of meeting the list already decided.
        Repository::levelsDecidedStatus = false;
        setTrip({});
        // Seeding comes right before the opening, so that random numbers used by earlier rounds
        // have no say in this draw.
        rt::Random::seed(static_cast<std::uint64_t>(seed));
        auto hub = openHub();
        ASSERT_TRUE(hub);
        const auto& list = hub->requiredItemsArray();
        ASSERT_EQ(list.size(), 3u) << "seed " << seed;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_TRUE(std::count(LevelScreen::kListPool.begin(), LevelScreen::kListPool.end(), list[i]))
                << "seed " << seed << ": " << list[i];
            // The entry counts itself, so 1 means that it has no duplicate.
            EXPECT_EQ(std::count(list.begin(), list.end(), list[i]), 1) << "seed " << seed;
            ++seen[{static_cast<int>(i), list[i]}];
        }
        // The set compares whole vectors, order included, so the same three levels in another
        // order count as another list. With 336 possible lists, 800 fair draws meet about 305 of
        // them, which leaves room above the bound of 250 below.
        distinct.insert(list);
        EXPECT_EQ(Repository::playableLevelsArray, list);
        EXPECT_EQ(Repository::requiredArray, list);
        EXPECT_EQ(Repository::requiredCurrentLevels, 3);
        EXPECT_TRUE(Repository::levelsDecidedStatus);
        manager->destroyLevelScreen();
        rt::Tween::killAll();
    }
    for (int slot = 0; slot < 3; ++slot)
        for (int n : LevelScreen::kListPool) {
            // A pair that was never drawn is created here with the count 0, so it fails the lower
            // bound rather than being passed over.
            const int got = seen[{slot, n}];
            // The integer arithmetic runs from left to right: 800 / 8 is 100, so the bounds are 60
            // and 140, and 61 to 139 pass. The spread of a fair count is about 9, so both lie more
            // than four spreads away.
            EXPECT_GT(got, draws / 8 * 6 / 10) << "slot " << slot << " level " << n;
            EXPECT_LT(got, draws / 8 * 14 / 10) << "slot " << slot << " level " << n;
        }
    // 8 x 7 x 6 ordered lists exist; a fair draw meets most of them.
    EXPECT_GT(distinct.size(), 250u);
}

TEST_F(ShoppingListTest, TheCardAndThePanelShowTheListAndItComesBackTheSameAfterALevel) {
    setTrip({});
    rt::Random::seed(11);
    auto first = openHub();
    // This has to be a copy, because it is compared again after the hub it came from is destroyed.
    const std::vector<int> list = first->requiredItemsArray();
    ASSERT_EQ(list.size(), 3u);
    for (int n = 1; n <= 11; ++n) {
        const bool listed = std::count(list.begin(), list.end(), n) > 0;
        EXPECT_EQ(shown(card(n, "box" + std::to_string(n))), listed) << n;
        EXPECT_EQ(shown(card(n, "icon" + std::to_string(n))), listed) << n;
        EXPECT_FALSE(shown(card(n, "ok"))) << n;
    }
    for (int i = 1; i <= 11; ++i) {
        // The panel has eleven entries but fills only as many as the list is long; the rest must
        // stay hidden.
        EXPECT_EQ(shown(panel(i)), i <= 3) << i;
        if (i <= 3) {
            // An entry's frame number is the level number: if the list began with 6, entry 1 would
            // stand at frame 6.
            EXPECT_EQ(frameOf(panel(i)), list[static_cast<std::size_t>(i - 1)]);
        }
    }
    // The card grows in, its icons shrink and grow back.
    EXPECT_TRUE(shown("LevelScreen:list"));
    EXPECT_TRUE(rt::Tween::isTweening(find("LevelScreen:list").get()));
    // Only the hub and its tweens go. Repository is left alone, since the next opening must take
    // its list from there.
    manager->destroyLevelScreen();
    rt::Tween::killAll();

    // Back from a level: the same list in the same order, whatever the random numbers say now.
    rt::Random::seed(99);
    // The new seed would very likely give another list if the hub drew again, so an equal list
    // shows that it was kept.
    auto again = openHub();
    EXPECT_EQ(again->requiredItemsArray(), list);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frameOf(panel(i)), list[static_cast<std::size_t>(i - 1)]);
    frames(1);
    for (int n : list)
        EXPECT_TRUE(rt::Tween::isTweening(find(card(n, "icon" + std::to_string(n))).get())) << n;
}

// The colour doubles as the frame expected on both the upper and the lower part of the carrier.
struct CarrierCase {
    int carrier;
    int colour;
};

TEST_F(ShoppingListTest, CompletedLevelsAreTickedAndTheirGoodsLieInTheBasketOrCart) {
    for (CarrierCase c : {CarrierCase{1, 4}, CarrierCase{2, 6}}) {
        SCOPED_TRACE("carrier " + std::to_string(c.carrier));
        // Both carriers run in one test, so the first trip must be cleared before the second. The
        // stage values are filled in after the reset and before the hub opens.
        Repository::reset();
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        // Level 3 was reached off the list (a next-level button): ticked and carried, no box.
        setTrip({.carrier = c.carrier, .colour = c.colour, .list = {6, 2, 11}, .completed = {6, 2, 3}});
        // The index is the level number and the value is the frame at which that level's goods
        // must stand. Level 3 gets no value here and is expected at frame 1.
        Repository::framePosArray[6] = 7;
        Repository::framePosArray[2] = 12;
        auto hub = openHub();
        ASSERT_TRUE(hub);
        const std::string basket =
            std::string("LevelScreen:lvl.character.") + (c.carrier == 1 ? "cos" : "cart") + ".cos";
        // The character has a frame for each carrier: 3 with the basket, 4 with the cart.
        EXPECT_EQ(frameOf("LevelScreen:lvl.character"), 2 + c.carrier);
        EXPECT_EQ(frameOf(basket + ".up"), c.colour);
        EXPECT_EQ(frameOf(basket + ".down"), c.colour);
        for (int n = 1; n <= 11; ++n) {
            // Level 11 is listed but not done, and level 3 is done but not listed, so ticks and
            // goods must follow the completed levels rather than the list.
            const bool done = n == 6 || n == 2 || n == 3;
            EXPECT_EQ(shown(card(n, "ok")), done) << n;
            EXPECT_EQ(shown(product(c.carrier, n)), done) << n;
        }
        EXPECT_FALSE(shown(card(3, "box3")));
        EXPECT_EQ(frameOf(product(c.carrier, 6)), 7);
        EXPECT_EQ(frameOf(product(c.carrier, 2)), 12);
        EXPECT_EQ(frameOf(product(c.carrier, 3)), 1);
        // The panel's entries are in list order: 6, 2, 11.
        EXPECT_TRUE(shown(panel(1) + ".ok"));
        EXPECT_TRUE(shown(panel(2) + ".ok"));
        EXPECT_FALSE(shown(panel(3) + ".ok"));
        // The goods take no taps.
        auto items = findAs<rt::Container>(basket + ".items");
        ASSERT_TRUE(items);
        EXPECT_FALSE(items->mouseEnabled());
        EXPECT_FALSE(items->mouseChildren());
        // Three levels are completed, as many as the list holds, yet level 11 is still open: level
        // 3 does not stand in for it.
        EXPECT_FALSE(hub->checkoutUnlocked());
        manager->destroyLevelScreen();
        rt::Tween::killAll();
    }
}

// The completed levels and their running count are separate inputs, so a case can make them
// disagree.
struct UnlockCase {
    const char* what;
    std::vector<int> completed;
    double completedLevels;
    bool unlocked;
};

// The rule under test is that each listed level must be among the completed ones. With {1, 5} done
// and a count of 3, level 10 is missing and the checkout stays shut; with {1, 5, 10} done, a count
// of 7 does no harm.
TEST_F(ShoppingListTest, TheCheckoutOpensWhenEveryListedLevelIsDoneWhateverTheCount) {
    const std::vector<UnlockCase> cases = {
        {"every listed level done", {1, 5, 10}, 3, true},
        {"done, though the count ran on through replays and other trips", {1, 5, 10}, 7, true},
        {"a second trip: the count of the first reaches the list length", {}, 3, false},
        {"one level replayed: the count reaches 3 with one listed level left", {1, 5}, 3, false},
        {"done, plus a level off the list", {1, 5, 10, 3}, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Repository::reset();
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        setTrip({.list = {1, 5, 10}, .completed = c.completed, .completedLevels = c.completedLevels});
        auto hub = openHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->checkoutUnlocked(), c.unlocked);
        auto checkout = findAs<rt::Container>("LevelScreen:lvl.level12_btn");
        ASSERT_TRUE(checkout);
        EXPECT_EQ(checkout->mouseEnabled(), c.unlocked);
        // A shut checkout must have no click listener at all, besides ignoring the mouse.
        EXPECT_EQ(checkout->hasEventListener(rt::EventType::Click), c.unlocked);
        if (c.unlocked) {
            // The hint points at the checkout; every other level button is shut.
            EXPECT_TRUE(shown("LevelScreen:hint"));
            EXPECT_EQ(find("LevelScreen:hint")->x(), checkout->x());
            // The loop starts at 0 to take in the basket stand and stops at 11, because button 12
            // is the checkout itself.
            for (int n = 0; n <= 11; ++n) {
                auto b = findAs<rt::Container>("LevelScreen:lvl.level" + std::to_string(n) + "_btn");
                EXPECT_FALSE(b->mouseEnabled() || b->mouseChildren()) << n;
            }
        }
        manager->destroyLevelScreen();
        rt::Tween::killAll();
    }
}

// The route goes to a completed level's aisle, tries its button, and then walks back to the
// checkout, so both the refusal and the opening are seen in one hub.
TEST_F(ShoppingListTest, AfterTheUnlockOnlyTheCheckoutOpensAndItOpensLevel12) {
    setTrip({.list = {1, 5, 11}, .completed = {1, 5, 11}, .completedLevels = 3});
    openHub();
    // Entry 3 shows once the panel's entries moved up by one.
    play("wait 1200\ntap LevelScreen:list\nwait 2000\ntap LevelScreen:slide.down_btn\nwait 600\n"
         "tap LevelScreen:slide.btnItems.item3\n");
    EXPECT_EQ(hub()->currentSlideItem(), 2);
    // Level 11's aisle is screen 6: the panel still works and the shop scrolls.
    ASSERT_TRUE(
        runUntil([this] { return hub() && hub()->currentScreen() == 6 && shown("LevelScreen:slide"); }, 11));
    play("tap LevelScreen:lvl.level11_btn\nwait 1500");
    // The count covers the log so far. Zero here and one at the end show that the only transition
    // came from the checkout's tap.
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
    EXPECT_FALSE(manager->_levelScreens.at(11));
    // Back to the checkout on screen 1.
    play("tap LevelScreen:slide.up_btn\nwait 600\ntap LevelScreen:slide.btnItems.item1\n");
    // Entry 1 is level 1, whose aisle is screen 2; the back arrow then covers the last screen to
    // the checkout.
    ASSERT_TRUE(
        runUntil([this] { return hub() && hub()->currentScreen() == 2 && shown("LevelScreen:slide"); }, 11));
    play("tap LevelScreen:back\n");
    ASSERT_TRUE(
        runUntil([this] { return hub() && hub()->currentScreen() == 1 && shown("LevelScreen:slide"); }, 11));
    play("tap LevelScreen:lvl.level12_btn\nwait 1500");
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
    EXPECT_TRUE(manager->_levelScreens.at(12));
    EXPECT_EQ(count("[GAME]: Level 12 Selected!"), 1);
}

} // namespace
} // namespace hubtest
