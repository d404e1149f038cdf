/*
 * Checks how events travel and how listeners come and go. A dispatch walks down from the stage
 * through capture listeners, reaches the target, then climbs back up if the event bubbles; the
 * path tests run this on a small chain of containers and compare a log of calls with the expected
 * order. A listener is known by event type, key and phase, and can be dropped by key, through its
 * Connection, or by a ScopedConnection or ConnectionBag that goes away. Lists may change in
 * mid-dispatch, so several tests alter them from inside a handler.
 */
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <functional>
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
    // Logs each call as tag:phase, where the phase number is 1 for capture, 2 for the target and 3
    // for bubbling.
    void listen(Container& on, const std::string& tag, bool capture = false, int priority = 0) {
        // The key is made from the node and the tag, so a second call with the same node, tag and
        // phase would add nothing. The handler keeps a pointer to this Chain, which must therefore
        // stay in place while events are sent.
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
    // Without the bubbles option the dispatch would end at c, and b:3 and a:3 would be missing.
    Event e("ping", {.bubbles = true});
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a:1", "c:2", "b:3", "a:3"}));
}

// Two listeners on each node of stage > a > b > c (capture ones on a), one of them stopping.
TEST(EventDispatcher, StopPropagationVariants) {
    enum class At { Target, Capture, Bubble };
    // at chooses the node whose first listener stops the event, and immediate chooses which of the
    // two stop calls it makes.
    struct Case {
        const char* name;
        At at;
        bool immediate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"stop at the target", At::Target, false, {"aC1", "aC2", "c1", "c2"}},
        {"stopImmediate at the target", At::Target, true, {"aC1", "aC2", "c1"}},
        // The capturing node's other listeners still run; the target and the way up get nothing.
        {"stop during capture", At::Capture, false, {"aC1", "aC2"}},
        {"stopImmediate during capture", At::Capture, true, {"aC1"}},
        {"stop during bubbling", At::Bubble, false, {"aC1", "aC2", "c1", "c2", "b1", "b2"}},
        {"stopImmediate during bubbling", At::Bubble, true, {"aC1", "aC2", "c1", "c2", "b1"}},
    };
    for (const Case& c : cases) {
        Chain t;
        // Adds a listener without a key that logs its tag. The tag is written before the stop, so
        // the stopping listener itself shows up in the log.
        auto add = [&](Container& on, std::string tag, bool stopper, bool capture) {
            on.addEventListener("ping",
                                [&t, &c, tag, stopper](Event& e) {
                                    t.log.push_back(tag);
                                    if (stopper)
                                        c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
                                },
                                {.capture = capture});
        };
        // The stopper comes first on its node. Its neighbour then tells the two calls apart: aC2,
        // c2 or b2 still runs after a plain stop and is silent after an immediate one.
        add(*t.a, "aC1", c.at == At::Capture, true);
        add(*t.a, "aC2", false, true);
        add(*t.c, "c1", c.at == At::Target, false);
        add(*t.c, "c2", false, false);
        add(*t.b, "b1", c.at == At::Bubble, false);
        add(*t.b, "b2", false, false);
        // No row expects this tag: each stop takes effect before bubbling gets as far as a.
        add(*t.a, "a", false, false);
        Event e("ping", {.bubbles = true});
        t.c->dispatchEvent(e);
        EXPECT_EQ(t.log, c.expected) << c.name;
        // The stop mark outlives the dispatch so that the sender can read it, while the phase goes
        // back to None.
        EXPECT_TRUE(e.isPropagationStopped()) << c.name;
        EXPECT_EQ(e.phase(), EventPhase::None) << c.name;
    }
}

// A handler dispatches a second event while the first is in flight: each keeps its own phase,
// target and stop, and the first goes on where it was.
TEST(EventDispatcher, AnEventDispatchedFromAHandlerLeavesTheOneInFlightAlone) {
    Chain t;
    // Builds a handler that logs its tag, the event type, the node it is called on and the phase,
    // for example b:pong@b:2.
    auto note = [&t](const char* tag) {
        return [&t, tag](Event& e) {
            // currentTarget has no name of its own type to offer here, so the cast gets at the
            // display object behind it.
            auto* at = dynamic_cast<DisplayObject*>(e.currentTarget());
            t.log.push_back(std::string(tag) + ":" + e.type() + "@" + at->name() + ":" +
                            std::to_string(int(e.phase())));
        };
    };
    t.c->addEventListener("ping", [&t](Event& e) {
        t.log.push_back("c:ping");
        Event pong("pong", {.bubbles = true});
        // Sent to b while ping is still at c. The two checks after it would fail if the inner
        // dispatch wrote its target or phase over the outer event's.
        t.b->dispatchEvent(pong);
        EXPECT_EQ(e.currentTarget(), t.c.get());
        EXPECT_EQ(e.phase(), EventPhase::AtTarget);
    });
    // Stops pong but not its neighbours on b, so the note below still runs and a hears nothing of
    // pong.
    t.b->addEventListener("pong", [](Event& e) { e.stopPropagation(); });
    t.b->addEventListener("pong", note("b"));
    t.a->addEventListener("pong", note("a")); // stopped below it
    t.b->addEventListener("ping", note("b"));
    t.a->addEventListener("ping", note("a"));
    Event e("ping", {.bubbles = true});
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, (std::vector<std::string>{"c:ping", "b:pong@b:2", "b:ping@b:3", "a:ping@a:3"}));
    // The stop made on pong has not leaked into ping, which went on to b and a.
    EXPECT_FALSE(e.isPropagationStopped());
}

TEST(EventDispatcher, PriorityThenRegistrationOrder) {
    Chain t;
    // Registered out of order on purpose: 5 runs before 0 and 0 before -1, while the two listeners
    // at 0 keep the order they were added in.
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
    // The key is already registered, so this handler is dropped and the first one stays. Had it
    // replaced the first, calls would be 100 below; had both been kept, 101.
    c.addEventListener("ping", key, [&](Event&) { calls += 100; });
    EXPECT_TRUE(c.hasEventListener("ping"));
    EXPECT_FALSE(c.hasEventListener("pong"));
    Event e("ping");
    c.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c.removeEventListener("ping", key));
    // Nothing is left under the key, so the second removal reports false.
    EXPECT_FALSE(c.removeEventListener("ping", key));
    EXPECT_FALSE(c.hasEventListener("ping"));
    c.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, CancelDefaultOnlyWhenCancelable) {
    Container c;
    c.addEventListener("ping", [](Event& e) { e.preventDefault(); });
    Event plain("ping");
    // dispatchEvent answers whether the default action may go ahead. preventDefault has no effect
    // on an event that is not cancelable, so the answer stays true.
    EXPECT_TRUE(c.dispatchEvent(plain));
    Event cancelable("ping", {.cancelable = true});
    EXPECT_FALSE(c.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

// A listener changing the lists during dispatch: removing itself, a sibling, the target from the
// display, or adding a new listener.
TEST(EventDispatcher, MutationDuringDispatchIsSafe) {
    enum class Action { RemoveSelf, RemoveSibling, RemoveTargetFromParent, AddListener };
    // first is the log of the dispatch in which the change is made, second that of a new dispatch
    // afterwards.
    struct Case {
        Action action;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // A removal counts at once, so a removed sibling is not called even in the running dispatch.
    // An addition waits for the next one. The way up is settled at the start, which is why b still
    // hears the event after c has left it.
    const Case cases[] = {
        {Action::RemoveSelf, {"one", "two", "parent"}, {"two", "parent"}},
        {Action::RemoveSibling, {"one", "parent"}, {"one", "parent"}},
        {Action::RemoveTargetFromParent, {"one", "two", "parent"}, {"one", "two"}},
        {Action::AddListener, {"one", "two", "parent"}, {"one", "two", "three", "parent"}},
    };
    for (const Case& c : cases) {
        Chain t;
        // The keys have no owner object and are told apart by name alone.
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
                // The chain still holds c, so the target survives leaving its parent.
                t.b->removeChild(*t.c);
                break;
            case Action::AddListener:
                // This runs again in the second dispatch, where the key is already taken, so
                // "three" is logged once and not twice.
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
        // Together with the reset below, this gives up both outside references while the object's
        // own handler is running. The dispatch has to hold the target itself, or the rest of this
        // handler and the next listener would work on a destroyed object.
        stage->removeChild(*screen);
        screen.reset(); // the last outside reference goes
        EXPECT_NE(e.currentTarget(), nullptr);
    });
    // screen is empty once the handler has run, so the calls below go through a raw pointer. It
    // must not be used after dispatchEvent returns.
    auto* raw = screen.get();
    // Runs after the handler that let the object go, which shows that the dispatch carries on to
    // its end.
    raw->addEventListener("ping", [&](Event&) { after = true; });
    Event e("ping");
    raw->dispatchEvent(e);
    EXPECT_TRUE(after);
}

TEST(EventDispatcher, EnterFrameReachesObjectsOnAndOffTheDisplayAndSkipsDeadOnes) {
    auto stage = make<Stage>();
    auto on = make<Container>();
    stage->addChild(on);
    // Never added to the stage: enter-frame events reach an object because it listens, not because
    // it is displayed.
    auto off = make<Container>();
    auto doomed = make<Container>();
    std::vector<std::string> seen;
    on->addEventListener(EventType::EnterFrame, [&](Event&) { seen.push_back("on"); });
    off->addEventListener(EventType::EnterFrame, [&](Event&) {
        seen.push_back("off");
        // doomed listens too but has not been called yet in this frame. Its handler must be
        // skipped, not called on a dead object.
        doomed.reset();
    });
    doomed->addEventListener(EventType::EnterFrame, [&](Event&) { seen.push_back("doomed"); });
    stage->advanceFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "off"}));
}

// A dispatcher that writes down every listener joining or leaving it.
class Watched : public Container {
  public:
    // The record of both hooks, in order: + for a join, - for a leave. It is public so that a test
    // can compare it or add its own entries.
    std::vector<std::string> told;

  protected:
    void listenerAdded(std::string_view type, const ListenerKey& key, const ListenOptions& options,
                       Connection connection) override {
        // The connection has to be live already when the hook is told of it; if it were not, the
        // extra word would make the comparison fail.
        told.push_back("+" + std::string(type) + " " + key.name() + (options.capture ? " capture" : "") +
                       (connection.connected() ? "" : " unconnected"));
    }
    void listenerRemoved(std::string_view type, const ListenerKey& key, bool capture) override {
        told.push_back("-" + std::string(type) + " " + key.name() + (capture ? " capture" : ""));
    }
};

TEST(EventDispatcher, ASubclassIsToldOfEveryJoinAndLeaveWhateverReferenceDidIt) {
    struct Case {
        const char* what;
        // Receives the same object twice, as itself and as its base. Adding and removing through
        // the base must still reach the overrides.
        std::function<void(Watched&, EventDispatcher&)> act;
        std::vector<std::string> told;
    };
    const ListenerKey k(nullptr, "k");
    const std::vector<Case> cases{
        {"added through a base reference",
         [&](Watched&, EventDispatcher& base) { base.addEventListener("x", k, [](Event&) {}); },
         {"+x k"}},
        {"a re-add of a registered key is no join",
         [&](Watched&, EventDispatcher& base) {
             base.addEventListener("x", k, [](Event&) {});
             // The key is registered already, so the hook is not told a second time.
             base.addEventListener("x", k, [](Event&) {});
         },
         {"+x k"}},
        {"the same key in the capture phase is another listener",
         [&](Watched&, EventDispatcher& base) {
             base.addEventListener("x", k, [](Event&) {});
             // The phase is part of a listener's identity: this is a second join, and the removal
             // below takes away the capture one alone.
             base.addEventListener("x", k, [](Event&) {}, {.capture = true});
             base.removeEventListener("x", k, true);
         },
         {"+x k", "+x k capture", "-x k capture"}},
        {"removed by key through a base reference",
         [&](Watched&, EventDispatcher& base) {
             base.addEventListener("x", k, [](Event&) {});
             base.removeEventListener("x", k);
             base.removeEventListener("x", k); // nothing left: no word
         },
         {"+x k", "-x k"}},
        {"a connection disconnected",
         [&](Watched&, EventDispatcher& base) { base.addEventListener("x", k, [](Event&) {}).disconnect(); },
         {"+x k", "-x k"}},
        {"a once-listener, before its call",
         [&](Watched& w, EventDispatcher& base) {
             // The listener is taken off before its handler runs, so the leave is logged ahead of
             // "called", and the second dispatch finds nobody.
             base.addEventListener("x", k, [&w](Event&) { w.told.push_back("called"); }, {.once = true});
             Event e{"x"};
             base.dispatchEvent(e);
             base.dispatchEvent(e);
         },
         {"+x k", "-x k", "called"}},
        {"remove-all tells nothing",
         [&](Watched&, EventDispatcher& base) {
             base.addEventListener("x", k, [](Event&) {});
             // Clearing the whole list bypasses listenerRemoved. A subclass that keeps its own
             // record from the hooks gets no word of it.
             base.removeAllEventListeners();
         },
         {"+x k"}},
    };
    for (const auto& c : cases) {
        Watched w;
        c.act(w, w);
        EXPECT_EQ(w.told, c.told) << c.what;
    }
}

// ---- connections ----

TEST(Connection, DisconnectsOnceAndAnswersWhetherConnected) {
    Container c;
    int calls = 0;
    Connection conn = c.addEventListener("ping", [&](Event&) { ++calls; });
    EXPECT_TRUE(conn.connected());
    Event e("ping");
    c.dispatchEvent(e);
    EXPECT_TRUE(conn.disconnect());
    // Just the call that really removes the listener returns true; later ones are harmless and
    // report false.
    EXPECT_FALSE(conn.disconnect());
    EXPECT_FALSE(conn.connected());
    EXPECT_FALSE(c.hasEventListener("ping"));
    c.dispatchEvent(e);
    EXPECT_EQ(calls, 1);

    // Removed by key: the connection knows.
    ListenerKey key(&c, "k");
    Connection keyed = c.addEventListener("ping", key, [](Event&) {});
    // Both handles stand for the one listener under this key, so removing it by key turns both of
    // them off.
    Connection again = c.addEventListener("ping", key, [](Event&) {});
    EXPECT_TRUE(c.removeEventListener("ping", key));
    EXPECT_FALSE(keyed.connected());
    EXPECT_FALSE(again.connected()) << "re-adding a key hands out the registered listener";
}

TEST(Connection, AScopedConnectionOrABagDisconnectsWhenItDiesOrIsAssignedOver) {
    Container c;
    std::vector<std::string> log;
    {
        ScopedConnection scoped = c.addEventListener("ping", [&](Event&) { log.push_back("first"); });
        Event e("ping");
        c.dispatchEvent(e);
        // Assigning over a scoped connection drops the listener it held, so the next dispatch logs
        // "second" and not "first" as well.
        scoped = c.addEventListener("ping", [&](Event&) { log.push_back("second"); });
        c.dispatchEvent(e);
        // The move hands the duty to disconnect to moved. The listener stays registered once,
        // which gives the second "second", and it goes when the block ends.
        ScopedConnection moved = std::move(scoped);
        c.dispatchEvent(e);
    }
    Event e("ping");
    c.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_FALSE(c.hasEventListener("ping"));

    // A bag assigned over lets go of what it held and takes the other's listeners on.
    log.clear();
    ConnectionBag bag;
    bag += c.addEventListener("ping", [&](Event&) { log.push_back("old bag"); });
    {
        ConnectionBag other;
        other += c.addEventListener("ping", [&](Event&) { log.push_back("new bag"); });
        // Drops the "old bag" listener and takes over the other one. When other dies at the end of
        // the block, it no longer holds anything to disconnect.
        bag = std::move(other);
    }
    c.dispatchEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"new bag"});
    EXPECT_EQ(bag.connectedCount(), 1u);
}

TEST(Connection, ABagDisconnectsEverythingItHoldsAcrossObjectsAndTypes) {
    Chain t;
    ConnectionBag bag;
    bag += t.a->addEventListener("ping", [&](Event&) { t.log.push_back("a"); });
    // The target's capture listeners run as well when the event reaches it, so this one is called
    // although c is the target.
    bag += t.c->addEventListener("ping", [&](Event&) { t.log.push_back("c"); }, {.capture = true});
    bag += t.c->addEventListener(EventType::EnterFrame, [&](Event&) { t.log.push_back("frame"); });
    // One listener removed on its own before: the bag skips it.
    Connection early = t.b->addEventListener("ping", [&](Event&) { t.log.push_back("b"); });
    early.disconnect();
    // A dead connection can go into a bag. It is not counted, which leaves a, c and the frame
    // listener: 3.
    bag += std::move(early);
    // The returned Connection is thrown away, and the listener stays: a plain Connection does not
    // disconnect when it dies.
    t.b->addEventListener("ping", [&](Event&) { t.log.push_back("kept"); });
    EXPECT_EQ(bag.connectedCount(), 3u);

    // The bag emptied from inside one of its own listeners, mid-dispatch.
    bag += t.b->addEventListener("ping", [&](Event&) { bag.disconnectAll(); }, {.priority = 1});
    Event e("ping", {.bubbles = true});
    // c runs first. On b, the handler with priority 1 empties the bag, itself included, before
    // "kept" is called. a loses its listener before the event climbs that far, so it logs nothing.
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, (std::vector<std::string>{"c", "kept"}));
    EXPECT_EQ(bag.connectedCount(), 0u);
    t.log.clear();
    // Would log "frame" if the enter-frame listener had survived the emptying.
    t.stage->advanceFrame();
    Event again("ping", {.bubbles = true});
    t.c->dispatchEvent(again);
    EXPECT_EQ(t.log, (std::vector<std::string>{"kept"}));
}

TEST(Connection, ConnectionsToADispatcherThatDiedFirstAreSafe) {
    // The bag and the plain connection are declared outside the blocks so that they outlive the
    // dispatcher.
    ConnectionBag bag;
    Connection plain;
    {
        ScopedConnection scoped;
        {
            auto doomed = make<Container>();
            bag += doomed->addEventListener("ping", [](Event&) {});
            plain = doomed->addEventListener("ping", [](Event&) {});
            scoped = doomed->addEventListener("ping", [](Event&) {});
        }
        // The handles notice that the dispatcher is gone: they read as unconnected, and
        // disconnecting reports false without touching it.
        EXPECT_FALSE(scoped.connected());
        EXPECT_FALSE(plain.connected());
        EXPECT_FALSE(plain.disconnect());
        EXPECT_EQ(bag.connectedCount(), 0u);
    } // the scoped one dies after its dispatcher
    bag.disconnectAll();
}

TEST(Connection, AOnceListenerRunsForTheFirstEventOnly) {
    Chain t;
    // The chain has already put c on the stage, so this listener has missed that event and waits
    // for the next time c is added.
    Connection once = t.c->addEventListener(EventType::AddedToStage,
                                            [&](Event&) {
                                                t.log.push_back("once");
                                                // Dispatching again from inside does not call it twice.
                                                Event nested(std::string(EventType::AddedToStage));
                                                // The listener was taken off before this call began,
                                                // so the nested event finds nobody and there is no
                                                // endless recursion.
                                                t.c->dispatchEvent(nested);
                                            },
                                            {.once = true});
    EXPECT_TRUE(once.connected());
    // c must leave the stage before adding it can raise the event again. The first round uses the
    // listener up, and the second shows that it stays gone.
    t.b->removeChild(*t.c);
    t.b->addChild(t.c);
    t.b->removeChild(*t.c);
    t.b->addChild(t.c);
    EXPECT_EQ(t.log, (std::vector<std::string>{"once"}));
    EXPECT_FALSE(once.connected());
    EXPECT_FALSE(t.c->hasEventListener(EventType::AddedToStage));

    // Disconnected before its event: it never runs.
    Connection never =
        t.c->addEventListener("ping", [&](Event&) { t.log.push_back("never"); }, {.once = true});
    never.disconnect();
    Event e("ping");
    t.c->dispatchEvent(e);
    // Still the single "once" from before.
    EXPECT_EQ(t.log.size(), 1u);
}
