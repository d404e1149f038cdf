#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rt;

namespace {

// stage > a > b > c, each named.
struct Chain {
    StagePtr stage = make<Stage>();
    ContainerPtr a = make<Container>(), b = make<Container>(), c = make<Container>();
    std::vector<std::string> log;
    Chain() {
        a->setName("a");
        b->setName("b");
        c->setName("c");
        stage->addChild(a);
        a->addChild(b);
        b->addChild(c);
    }
    void listen(Container& on, const std::string& tag, bool capture = false, int priority = 0) {
        on.addEventListener(
            "ping", ListenerKey(&on, tag + (capture ? "C" : "")),
            [this, tag](Event& e) { log.push_back(tag + ":" + std::to_string(int(e.phase()))); },
            {.capture = capture, .priority = priority});
    }
};

} // namespace

TEST(EventDispatcher, CaptureTargetBubbleOrder) {
    Chain t;
    t.listen(*t.a, "a", true);
    t.listen(*t.a, "a");
    t.listen(*t.b, "b");
    t.listen(*t.c, "c");
    Event e("ping", {.bubbles = true});
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a:1", "c:2", "b:3", "a:3"}));
}

TEST(EventDispatcher, StopPropagationVariants) {
    struct Case {
        const char* name;
        bool immediate;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"stop", false, {"c1", "c2"}}, Case{"stopImmediate", true, {"c1"}}}) {
        Chain t;
        t.c->addEventListener("ping", [&](Event& e) {
            t.log.push_back("c1");
            c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
        });
        t.c->addEventListener("ping", [&](Event&) { t.log.push_back("c2"); });
        t.b->addEventListener("ping", [&](Event&) { t.log.push_back("b"); });
        Event e("ping", {.bubbles = true});
        t.c->dispatchEvent(e);
        EXPECT_EQ(t.log, c.expected) << c.name;
    }
}

TEST(EventDispatcher, PriorityThenRegistrationOrder) {
    Chain t;
    t.listen(*t.c, "low", false, -1);
    t.listen(*t.c, "first", false, 0);
    t.listen(*t.c, "high", false, 5);
    t.listen(*t.c, "second", false, 0);
    Event e("ping");
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, (std::vector<std::string>{"high:2", "first:2", "second:2", "low:2"}));
}

TEST(EventDispatcher, IdentityAddTwiceIsOneRemoveWorksQueryAnswers) {
    Container c;
    int calls = 0;
    ListenerKey key(&c, "onPing");
    c.addEventListener("ping", key, [&](Event&) { ++calls; });
    c.addEventListener("ping", key, [&](Event&) { calls += 100; });
    EXPECT_TRUE(c.hasEventListener("ping"));
    EXPECT_FALSE(c.hasEventListener("pong"));
    Event e("ping");
    c.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c.removeEventListener("ping", key));
    EXPECT_FALSE(c.removeEventListener("ping", key));
    EXPECT_FALSE(c.hasEventListener("ping"));
    c.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, CancelDefaultOnlyWhenCancelable) {
    Container c;
    c.addEventListener("ping", [](Event& e) { e.preventDefault(); });
    Event plain("ping");
    EXPECT_TRUE(c.dispatchEvent(plain));
    Event cancelable("ping", {.cancelable = true});
    EXPECT_FALSE(c.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

// A listener changing the lists during dispatch: removing itself, a sibling, the target from the
// display, or adding a new listener.
TEST(EventDispatcher, MutationDuringDispatchIsSafe) {
    enum class Action { RemoveSelf, RemoveSibling, RemoveTargetFromParent, AddListener };
    struct Case {
        Action action;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {Action::RemoveSelf, {"one", "two", "parent"}, {"two", "parent"}},
        {Action::RemoveSibling, {"one", "parent"}, {"one", "parent"}},
        {Action::RemoveTargetFromParent, {"one", "two", "parent"}, {"one", "two"}},
        {Action::AddListener, {"one", "two", "parent"}, {"one", "two", "three", "parent"}},
    };
    for (const Case& c : cases) {
        Chain t;
        ListenerKey one(nullptr, "one"), two(nullptr, "two");
        t.b->addEventListener("ping", [&](Event&) { t.log.push_back("parent"); });
        t.c->addEventListener("ping", one, [&](Event&) {
            t.log.push_back("one");
            switch (c.action) {
            case Action::RemoveSelf:
                t.c->removeEventListener("ping", one);
                break;
            case Action::RemoveSibling:
                t.c->removeEventListener("ping", two);
                break;
            case Action::RemoveTargetFromParent:
                t.b->removeChild(*t.c);
                break;
            case Action::AddListener:
                t.c->addEventListener("ping", ListenerKey(nullptr, "three"),
                                      [&](Event&) { t.log.push_back("three"); });
                break;
            }
        });
        t.c->addEventListener("ping", two, [&](Event&) { t.log.push_back("two"); });
        Event e1("ping", {.bubbles = true});
        t.c->dispatchEvent(e1);
        EXPECT_EQ(t.log, c.first) << int(c.action);
        t.log.clear();
        Event e2("ping", {.bubbles = true});
        t.c->dispatchEvent(e2);
        EXPECT_EQ(t.log, c.second) << int(c.action);
    }
}

TEST(EventDispatcher, TargetDestroyedByItsOwnHandlerStaysAliveUntilDispatchEnds) {
    auto stage = make<Stage>();
    auto screen = make<Container>();
    stage->addChild(screen);
    bool after = false;
    screen->addEventListener("ping", [&](Event& e) {
        stage->removeChild(*screen);
        screen.reset(); // the last outside reference goes
        EXPECT_NE(e.currentTarget(), nullptr);
    });
    auto* raw = screen.get();
    raw->addEventListener("ping", [&](Event&) { after = true; });
    Event e("ping");
    raw->dispatchEvent(e);
    EXPECT_TRUE(after);
}

TEST(EventDispatcher, EnterFrameReachesObjectsOnAndOffTheDisplayAndSkipsDeadOnes) {
    auto stage = make<Stage>();
    auto on = make<Container>();
    stage->addChild(on);
    auto off = make<Container>();
    auto doomed = make<Container>();
    std::vector<std::string> seen;
    on->addEventListener(EventType::EnterFrame, [&](Event&) { seen.push_back("on"); });
    off->addEventListener(EventType::EnterFrame, [&](Event&) {
        seen.push_back("off");
        doomed.reset();
    });
    doomed->addEventListener(EventType::EnterFrame, [&](Event&) { seen.push_back("doomed"); });
    stage->advanceFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "off"}));
}
