// Each aisle left by home or by the next-level button while its tweens and delayed calls are still
// under way: the hub comes back once, nothing of the level runs afterwards (no puff, no try, no
// walk's end, no completion) and the level itself is gone, not kept alive by a pending call.
#include "AisleFixture.h"

#include <functional>

namespace aisletest {
namespace {

using LeavingTest = AisleTest;

TEST_F(LeavingTest, NothingOfTheLevelRunsOnceItIsLeft) {
    struct Case {
        const char* when;
        int level;
        std::function<void()> to; // brings the level to the moment
        const char* button;
    };
    // The wanted item carried to the shopper, then `after` seconds more.
    auto dropped = [this](int n, double after) {
        return [this, n, after] {
            seconds(4.2);
            if (n == 6) {
                tap("door2");
                tap("door1");
            }
            const int wanted =
                n == 6 ? level<Level6Screen>(6)->requiredItem() : level<Level7Screen>(7)->requiredItem();
            play("press " + in("item" + std::to_string(wanted)) + "\nmove " + in("character"));
            seconds(after);
        };
    };
    const std::vector<Case> cases{
        {"level 6 walking in, a door open", 6,
         [this] {
             seconds(0.5);
             tap("door2");
         },
         "home_btn"},
        {"level 6 in its close-up", 6, dropped(6, 0.5), "nextlvl_btn"},
        {"level 7 with the card sliding in", 7, [this] { seconds(3.5); }, "home_btn"},
        {"level 7 waiting for the cover", 7, dropped(7, 2.5), "home_btn"},
        {"level 10 walking in", 10, [this] { seconds(2); }, "home_btn"},
        {"level 10 before the puff", 10,
         [this] {
             seconds(5.1);
             tap("item2");
             seconds(0.3);
         },
         "home_btn"},
        {"level 10 in the wait after a wrong try", 10,
         [this] {
             seconds(5.1);
             tap("item1");
             seconds(2);
         },
         "nextlvl_btn"},
        {"level 11 walking across", 11,
         [this] {
             seconds(4.1);
             tap("btn2");
             seconds(1);
         },
         "home_btn"},
        {"level 11 after the fourth close", 11,
         [this] {
             play("wait 4100");
             for (int c = 1; c <= 4; ++c)
                 play("tap Level11Screen:btn" + std::to_string(c) + "\nwait 3600\ntap Level11Screen:item" +
                      std::to_string(c) + "btn1\ntap Level11Screen:close_btn" + (c < 4 ? "\nwait 4100" : ""));
             seconds(1);
         },
         "nextlvl_btn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        restart();
        std::weak_ptr<rt::Container> left = open<rt::Container>(c.level);
        ASSERT_FALSE(left.expired());
        c.to();
        lines.clear();
        tap(c.button);
        ASSERT_TRUE(hub());
        seconds(8);
        EXPECT_TRUE(left.expired()) << "a pending call kept the level alive";
        EXPECT_FALSE(screens()._levelScreens.at(static_cast<std::size_t>(c.level)));
        EXPECT_EQ(count("[TRACE]: Init LevelScreen"), 1);
        for (const char* line : {"[TRANSITION]: Transition started!", "[object bubble]"})
            EXPECT_EQ(count(line), 0) << line;
        EXPECT_TRUE(linesStarting("selectedItem is: ").empty());
        EXPECT_FALSE(Repository::levelCompletedStatus(c.level));
        EXPECT_EQ(Repository::completedLevels, 0);
        EXPECT_EQ(Repository::framePosArray.at(static_cast<std::size_t>(c.level)), 1);
    }
}

} // namespace
} // namespace aisletest
