// A screen's art table: what it binds, what it reports missing, and the paths it hands the check.
#include "cls/utils/ArtTable.h"
#include "runtime/core/Log.h"
#include "runtime/display/Shape.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

namespace {

using cls::utils::Art;
using cls::utils::ArtTable;

struct Base : rt::MovieClip {
    rt::MovieClipPtr hint;
};

// A screen with a clip, a nested plain shape, a numbered row and a base class's member.
struct Screen : Base {
    rt::MovieClipPtr bag;
    rt::DisplayObjectPtr zone, label;
    std::array<rt::MovieClipPtr, 3> keys{};

    static const ArtTable<Screen>& art() {
        static const ArtTable<Screen> table{
            {&Screen::bag, "bag"},
            {&Screen::zone, "bag.hitZone"},
            {&Screen::label, "bag.label"},
            {&Screen::keys, "pad.btn#", 1},
            {&Screen::hint, "hint", Art::Optional},
        };
        return table;
    }
};

rt::MovieClipPtr clip(rt::Container& into, const std::string& name) {
    auto c = rt::make<rt::MovieClip>();
    c->setName(name);
    into.addChild(c);
    return c;
}

TEST(ArtTable, BindsWhatIsThereAndLogsOneLinePerMissingOrWrongKindPath) {
    auto screen = rt::make<Screen>();
    screen->setName("Level9Screen");
    auto bag = clip(*screen, "bag");
    auto zone = rt::make<rt::Shape>();
    zone->setName("hitZone");
    bag->addChild(zone);
    auto pad = clip(*screen, "pad");
    auto one = clip(*pad, "btn1");
    auto three = rt::make<rt::Shape>(); // not a clip, where a clip is needed
    three->setName("btn3");
    pad->addChild(three);
    screen->keys[2] = rt::make<rt::MovieClip>(); // stale from before: cleared

    testsupport::LogCatcher log;
    Screen::art().bind(*screen);
    EXPECT_EQ(screen->bag, bag);
    EXPECT_EQ(screen->zone, zone);
    EXPECT_EQ(screen->label, nullptr);
    EXPECT_EQ(screen->keys[0], one);
    EXPECT_EQ(screen->keys[1], nullptr);
    EXPECT_EQ(screen->keys[2], nullptr);
    EXPECT_EQ(screen->hint, nullptr);
    EXPECT_EQ(log.with("[ART]:"), (std::vector<std::string>{"[ART]: Level9Screen has no bag.label",
                                                            "[ART]: Level9Screen has no clip pad.btn2",
                                                            "[ART]: Level9Screen has no clip pad.btn3"}));

    // The same table, as the library check reads it.
    std::vector<std::string> paths;
    for (const auto& p : Screen::art().paths())
        paths.push_back(p.path + (p.clip ? " clip" : "") + (p.optional ? " optional" : ""));
    EXPECT_EQ(paths, (std::vector<std::string>{"bag clip", "bag.hitZone", "bag.label", "pad.btn1 clip",
                                               "pad.btn2 clip", "pad.btn3 clip", "hint clip optional"}));
}

} // namespace
