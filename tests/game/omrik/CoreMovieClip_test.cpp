// Listener records of the framework's clips: every listener added to a clip and every one it is
// told about elsewhere comes off in one call, from whatever object it is on, and a record neither
// keeps its object alive nor outlives its clip's interest in it.
#include "OmrikFixture.h"

#include "more_games/Z_CoreMovieClip.h"
#include "omrik/force/events/SpecialEvent.h"
#include "omrik/force/gist/CoreMovieClip.h"

#include "runtime/display/Shape.h"

#include <string>
#include <vector>

namespace omriktest {
namespace {

using omrik::force::events::SpecialEvent;
using omrik::force::gist::CoreMovieClip;
using omrik::wit::Params;

// Counts the calls of one dispatch. It works only with handlers made by note(), which write to the
// same vector that is passed in here; clearing it first keeps earlier dispatches out of the count.
int heard(rt::EventDispatcher& target, const std::string& type, std::vector<std::string>& calls) {
    calls.clear();
    rt::Event e{type};
    target.dispatchEvent(e);
    return static_cast<int>(calls.size());
}

class CoreMovieClipTest : public FrameTest {
  protected:
    // The handler holds a pointer to the fixture, which outlives the clips and shapes a test
    // creates as locals.
    rt::EventDispatcher::Handler note(const std::string& what) {
        return [this, what](rt::Event&) { calls.push_back(what); };
    }
    std::vector<std::string> calls;
};

TEST_F(CoreMovieClipTest, RemovingAllTakesEveryRecordedListenerOffItsObject) {
    auto clip = rt::make<CoreMovieClip>();
    auto recording = rt::make<CoreMovieClip>();
    auto plain = rt::make<rt::Shape>();
    // A key is made of an owner and a name. It lets a listener be found again later, which a bare
    // lambda does not allow.
    const rt::ListenerKey onRecording(this, "onRecording"), onPlain(this, "onPlain"), onGone(this, "onGone");

    clip->addEventListener("own", note("own"));
    clip->addEventListener("own", rt::ListenerKey(this, "capture"), note("own capture"), {.capture = true});
    clip->attachEvent("attached", note("attached"));
    // This listener ends up in two records: the recording clip makes its own, and the next line
    // tells clip about it as well.
    recording->addEventListener("other", onRecording, note("on a recording clip"));
    clip->enlistEvent(recording, "other", onRecording);
    plain->addEventListener("other", onPlain, note("on a plain object"));
    clip->enlistEvent(plain, "other", onPlain, false, 0, true);
    auto byConnection = rt::make<rt::Shape>();
    // A listener without a key is recorded by the connection that adding it returned.
    clip->enlistEvent(byConnection, "other", byConnection->addEventListener("other", note("by connection")));
    {
        // The shape dies at the end of this block while its record stays in the list, so removing
        // all later meets an object that no longer exists.
        auto gone = rt::make<rt::Shape>();
        gone->addEventListener("other", onGone, note("gone"));
        clip->enlistEvent(gone, "other", onGone);
    }
    // Three listeners on the clip itself and four enlisted from elsewhere, the one on the dead
    // shape included.
    ASSERT_EQ(clip->eventList().size(), 7u);
    // The event is dispatched on the clip itself, where the capturing listener is called as well
    // as the bubbling one.
    ASSERT_EQ(heard(*clip, "own", calls), 2);

    clip->removeAllEventListeners();
    EXPECT_TRUE(clip->eventList().empty());
    EXPECT_EQ(heard(*clip, "own", calls), 0);
    EXPECT_EQ(heard(*clip, "attached", calls), 0);
    EXPECT_FALSE(clip->hasEventListener("own"));
    EXPECT_FALSE(recording->hasEventListener("other"));
    EXPECT_TRUE(recording->eventList().empty()) << "the recording clip forgets it too";
    EXPECT_FALSE(plain->hasEventListener("other"));
    EXPECT_FALSE(byConnection->hasEventListener("other"));
    // The record of the dead shape costs one log line and does not stop the others from being
    // removed.
    ASSERT_EQ(log.with("Ignore this error:").size(), 1u) << "the object that had gone";
}

TEST_F(CoreMovieClipTest, RemovingOneListenerDeletesOneRecordOfItsTypeKeyAndPhase) {
    auto clip = rt::make<CoreMovieClip>();
    const rt::ListenerKey key(this, "k");
    clip->addEventListener("x", key, note("bubble"));
    clip->addEventListener("x", key, note("bubble again")); // already there: one record
    clip->addEventListener("x", key, note("capture"), {.capture = true});
    // The phase is part of a record's identity: the same type and key give one record for bubbling
    // and another for capture.
    EXPECT_EQ(clip->eventList().size(), 2u);
    clip->removeEventListener("x", key);
    ASSERT_EQ(clip->eventList().size(), 1u);
    EXPECT_TRUE(clip->eventList()[0].useCapture);
    EXPECT_EQ(heard(*clip, "x", calls), 1);
    // Finds nothing for the bubbling phase and must not fall back to the capture record, which
    // shares its type and key.
    clip->removeEvent("x", key); // the bubbling one is gone already
    EXPECT_EQ(clip->eventList().size(), 1u);

    // Listeners that left by other means leave no record behind.
    clip->addEventListener("once", note("once"), {.once = true});
    // The dispatch uses the listener up, so it goes without any call to remove it.
    EXPECT_EQ(heard(*clip, "once", calls), 1);
    // The qualified name skips the clip's own override, so the listener goes while nothing tells
    // the clip to delete the record.
    clip->rt::EventDispatcher::removeEventListener("x", key, true);
    clip->attachEvent("y", note("y"));
    // The records of the used-up listener and of the one removed behind the clip's back are gone,
    // and only the new one is left.
    ASSERT_EQ(clip->eventList().size(), 1u);
    EXPECT_EQ(clip->eventList()[0].type, "y");
}

// The record cannot be bypassed: a listener added or removed through a plain dispatcher or
// display-object reference (as code that knows nothing of the framework holds it) is recorded and
// forgotten all the same.
TEST_F(CoreMovieClipTest, AListenerAddedThroughABaseReferenceIsRecordedAndTakenOff) {
    auto clip = rt::make<CoreMovieClip>();
    auto kit = rt::make<more_games::Z_CoreMovieClip>();
    for (rt::EventDispatcher* base :
         {static_cast<rt::EventDispatcher*>(clip.get()), static_cast<rt::EventDispatcher*>(kit.get())}) {
        // Both kinds of clip share this recording base, so one body tests them both. The cast to a
        // reference throws if a clip does not have it.
        auto& recorder = dynamic_cast<omrik::force::gist::ListenerRecordingClip&>(*base);
        const rt::ListenerKey key(this, "k");
        base->addEventListener("x", key, note("by key"));
        // The second listener goes in through the display-object type and without a key, which
        // takes the other form of addEventListener.
        rt::DisplayObject& asObject = recorder;
        auto connection = asObject.addEventListener("y", note("by connection"));
        ASSERT_EQ(recorder.eventList().size(), 2u);

        base->removeEventListener("x", key);
        ASSERT_EQ(recorder.eventList().size(), 1u) << "its record went with it";
        EXPECT_EQ(recorder.eventList()[0].type, "y");

        recorder.removeAllEventListeners();
        EXPECT_EQ(heard(*base, "y", calls), 0);
        // The connection handed out earlier also learns that its listener was removed.
        EXPECT_FALSE(connection.connected());
        EXPECT_TRUE(recorder.eventList().empty());
    }
}

TEST_F(CoreMovieClipTest, ClearingChildrenAndDestroying) {
    struct Case {
        const char* name;
        std::function<void(CoreMovieClip&)> act;
        // clipOnParent tells whether the clip stays on its parent, childrenStay whether it keeps
        // its children, and clipListening whether its own listener survives.
        bool clipOnParent, childrenStay, clipListening;
    };
    const std::vector<Case> cases = {
        {"clearChildren", [](CoreMovieClip& c) { c.clearChildren(); }, true, false, true},
        {"clearChildrenEvents", [](CoreMovieClip& c) { c.clearChildrenEvents(); }, true, true, true},
        {"destroy", [](CoreMovieClip& c) { c.destroy(); }, false, true, false},
    };
    for (const auto& c : cases) {
        auto parent = rt::make<rt::MovieClip>();
        auto clip = rt::make<CoreMovieClip>();
        parent->addChild(clip);
        clip->attachEvent("mine", note("mine"));
        // The test holds both clips itself, so they can still be asked for their listeners after
        // clearChildren has taken them off the parent.
        auto framework = rt::make<CoreMovieClip>();
        framework->attachEvent("child", note("framework child"));
        auto kit = rt::make<more_games::Z_CoreMovieClip>();
        kit->addEventListener("child", note("kit child"));
        clip->addChild(framework);
        clip->addChild(kit);
        // A child that keeps no records at all: the walk over the children has to pass over it.
        clip->addChild(rt::make<rt::Shape>());

        c.act(*clip);
        EXPECT_EQ(clip->parent() == parent.get(), c.clipOnParent) << c.name;
        EXPECT_EQ(clip->numChildren(), c.childrenStay ? 3 : 0) << c.name;
        EXPECT_EQ(heard(*clip, "mine", calls), c.clipListening ? 1 : 0) << c.name;
        // All three calls silence the framework's child, including destroy, which leaves the
        // children in place.
        EXPECT_EQ(heard(*framework, "child", calls), 0) << c.name;
        EXPECT_EQ(heard(*kit, "child", calls), 1) << c.name << ": a clip of the kit is not of its kind";
    }
}

// The mirror image of the last check above: each clip class clears the listeners of its own kind
// of children and leaves the other kind alone.
TEST_F(CoreMovieClipTest, TheKitsClipClearsTheKitsChildrenOnly) {
    auto clip = rt::make<more_games::Z_CoreMovieClip>();
    auto kit = rt::make<more_games::Z_CoreMovieClip>();
    kit->addEventListener("child", note("kit child"));
    auto framework = rt::make<CoreMovieClip>();
    framework->attachEvent("child", note("framework child"));
    clip->addChild(kit);
    clip->addChild(framework);
    clip->clearChildrenEvents();
    EXPECT_EQ(heard(*kit, "child", calls), 0);
    EXPECT_EQ(heard(*framework, "child", calls), 1);
}

TEST_F(CoreMovieClipTest, ARecordKeepsNothingAliveAndAClipTakesItsListenersWithIt) {
    auto target = rt::make<rt::Shape>();
    std::weak_ptr<rt::Shape> weakTarget = target;
    auto clip = rt::make<CoreMovieClip>();
    CoreMovieClip* raw = clip.get();
    // The handler below adds one to the number of children because the clip has none; otherwise a
    // call that did happen would leave the count at 0 and go unnoticed.
    int count = 0;
    // A handler that points back at the clip, as kit code writes them.
    target->addEventListener("tick", rt::ListenerKey(raw, "tick"),
                             [raw, &count](rt::Event&) { count += raw->numChildren() + 1; });
    clip->enlistEvent(target, "tick", rt::ListenerKey(raw, "tick"));
    // Destroying the clip must take the handler off the target. The handler holds a raw pointer,
    // so if it stayed, the dispatch below would read a clip that is gone.
    clip.reset();
    EXPECT_FALSE(target->hasEventListener("tick"));
    rt::Event e{"tick"};
    target->dispatchEvent(e);
    EXPECT_EQ(count, 0);

    auto other = rt::make<CoreMovieClip>();
    // A record can be made for a key under which nothing was added; here it serves to show that a
    // record holds its object weakly.
    other->enlistEvent(target, "x", rt::ListenerKey::unique());
    target.reset();
    // The other clip and its record still exist at this point, so the record is shown not to keep
    // the shape alive.
    EXPECT_TRUE(weakTarget.expired());
}

TEST_F(CoreMovieClipTest, FiringEventsAndTouch) {
    auto clip = rt::make<CoreMovieClip>();
    std::vector<std::any> got;
    clip->attachEvent("go", [&](rt::Event& e) {
        // Without parameters fireEvent sends a plain event, so the cast gives null and an empty
        // value is noted. With parameters it sends a SpecialEvent that carries them.
        auto* special = dynamic_cast<SpecialEvent*>(&e);
        got.push_back(special ? special->parameter : std::any());
    });
    clip->fireEvent("go");
    clip->fireEvent("go", Params{std::string("a"), 2});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].has_value()) << "a plain event";
    auto list = std::any_cast<Params>(got[1]);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(list[0]), "a");

    SpecialEvent original("e", 42, true);
    // The clone keeps the type, the bubbling flag and the parameter.
    SpecialEvent copy = original.clone();
    EXPECT_EQ(copy.type(), "e");
    EXPECT_TRUE(copy.bubbles());
    EXPECT_EQ(std::any_cast<int>(copy.parameter), 42);

    // One call switches both the clip's own mouse input and that of its children.
    clip->setTouch(false);
    EXPECT_FALSE(clip->mouseEnabled());
    EXPECT_FALSE(clip->mouseChildren());
    clip->setTouch(true);
    EXPECT_TRUE(clip->mouseEnabled() && clip->mouseChildren());
}

} // namespace
} // namespace omriktest
