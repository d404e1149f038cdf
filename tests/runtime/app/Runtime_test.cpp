/*
 * Checks that runtimes nest without sharing state and that teardown releases pending callbacks in
 * a fixed order. The modules are reached through static calls that act on the current runtime, so
 * constructing a second one redirects them and destroying it brings the first one back. One test
 * takes a snapshot of the modules before, during and after such a nested runtime. The other hides
 * objects in callbacks that never run and notes when each is destroyed.
 */
#include "runtime/app/Runtime.h"

#include "LogCapture.h"
#include "runtime/app/Application.h"
#include "runtime/app/Links.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/display/Container.h"
#include "runtime/net/Net.h"
#include "runtime/store/Store.h"
#include "runtime/tween/Tween.h"
#include "support/Scratch.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one runtime holds after a little use of each module.
struct Marks {
    std::size_t tweens = 0;
    double clockMs = 0;
    bool queueEmpty = true;
    int frameCalls = 0;
    std::optional<std::filesystem::path> storeFolder;
    std::size_t links = 0;
    int plays = 0;
    std::size_t downloads = 0;
    bool keyListeners = false;
};

// Reads whichever runtime is current at the moment of the call. It dereferences the recorder, so
// that runtime must be a headless one. The frame count is not the runtime's own: it is a copy of
// the counter the caller passes in.
Marks marks(const int& frameCalls) {
    return {.tweens = rt::TweenEngine::main().activeCount(),
            .clockMs = rt::Clock::nowMs(),
            .queueEmpty = rt::MainQueue::empty(),
            .frameCalls = frameCalls,
            .storeFolder = rt::Store::folder(),
            .links = rt::Runtime::current().recorder()->links().size(),
            .plays = rt::Audio::recorder().count(rt::AudioEventKind::Play),
            .downloads = rt::Net::pendingCount(),
            .keyListeners = rt::Application::instance().hasEventListener(rt::EventType::KeyDown)};
}

TEST(Runtime, TwoFreshRuntimesInOneProcessShareNothing) {
    LogCapture log;
    testsupport::ScratchDir folderA("runtime-a"), folderB("runtime-b");

    // The first runtime, used a little in every way.
    rt::Runtime a(testsupport::testRuntimeOptions());
    auto target = rt::make<rt::Container>();
    rt::Tween::to(target, 5, {{"x", 100}});
    rt::Clock::advance(250);
    rt::MainQueue::post([] {});
    int frameCallsA = 0;
    auto ticker = rt::make<rt::Container>();
    ticker->addEventListener(rt::EventType::EnterFrame, [&](rt::Event&) { ++frameCallsA; });
    rt::EventDispatcher::broadcastEnterFrame();
    rt::Store::setFolder(folderA.path());
    ASSERT_FALSE(rt::Links::open("https://example.org/a").has_value());
    ASSERT_TRUE(rt::Audio::start());
    ASSERT_TRUE(rt::Audio::play("pop_sound"));
    // The text is not an address, yet the request still counts as pending when the marks are taken
    // below, which is all this test needs from it.
    auto download = rt::Net::getText({.url = "not an address"}, [](const std::string&) {}, {});
    rt::Application::instance().addEventListener(rt::EventType::KeyDown, [](rt::Event&) {});
    // Each mark is moved off its fresh value first and asserted to be so. Otherwise the
    // comparisons with the second runtime could pass without proving anything.
    const Marks before = marks(frameCallsA);
    ASSERT_EQ(before.tweens, 1u);
    ASSERT_EQ(before.clockMs, 250);
    ASSERT_FALSE(before.queueEmpty);
    ASSERT_EQ(before.frameCalls, 1);
    ASSERT_EQ(before.storeFolder, folderA.path());
    ASSERT_EQ(before.links, 1u);
    ASSERT_EQ(before.plays, 1);
    ASSERT_EQ(before.downloads, 1u);
    ASSERT_TRUE(before.keyListeners);

    {
        // A second one over it starts from nothing...
        rt::Runtime b(testsupport::testRuntimeOptions());
        EXPECT_EQ(&rt::Runtime::current(), &b);
        const Marks fresh = marks(frameCallsA);
        EXPECT_EQ(fresh.tweens, 0u);
        EXPECT_EQ(fresh.clockMs, 0);
        EXPECT_TRUE(fresh.queueEmpty);
        // Only a difference from the first folder is required, since a fresh runtime may have a
        // folder of its own.
        EXPECT_NE(fresh.storeFolder, folderA.path());
        EXPECT_EQ(fresh.links, 0u);
        EXPECT_NE(rt::Runtime::current().recorder(), a.recorder());
        EXPECT_FALSE(rt::Audio::isStarted());
        EXPECT_EQ(fresh.plays, 0);
        EXPECT_EQ(fresh.downloads, 0u);
        EXPECT_FALSE(fresh.keyListeners);
        rt::EventDispatcher::broadcastEnterFrame();
        EXPECT_EQ(frameCallsA, 1) << "the first runtime's frame listener is not on this one's list";

        // ...and what it does stays in it.
        rt::Tween::to(rt::make<rt::Container>(), 1, {{"y", 5}});
        // These calls would show up in the first runtime if anything were shared: its tween count
        // would drop from 1 to 0, its clock would go from 250 to 9250 and its queue would be
        // emptied.
        rt::Tween::killAll();
        rt::Clock::advance(9000);
        rt::MainQueue::drain();
        rt::Store::setFolder(folderB.path());
        ASSERT_FALSE(rt::Links::open("https://example.org/b").has_value());
        rt::Net::shutdown();
    }

    EXPECT_EQ(&rt::Runtime::current(), &a);
    const Marks after = marks(frameCallsA);
    EXPECT_EQ(after.tweens, before.tweens);
    EXPECT_EQ(after.clockMs, before.clockMs);
    EXPECT_FALSE(after.queueEmpty);
    EXPECT_EQ(after.storeFolder, before.storeFolder);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(a.recorder()->links().front().url, "https://example.org/a");
    EXPECT_EQ(after.plays, before.plays);
    EXPECT_EQ(after.downloads, before.downloads);
    EXPECT_TRUE(after.keyListeners);
    rt::EventDispatcher::broadcastEnterFrame();
    // The counter went to 1 before the second runtime, stayed there during its broadcast, and
    // reaches 2 now that the first runtime's listener list is in use again.
    EXPECT_EQ(frameCallsA, 2);
}

// Says when it dies, and calls the runtime as it does (as a screen that stops its own tweens would),
// without changing what the runtime still holds.
class Witness : public rt::Container {
  public:
    // Keeps references to the list and the runtime, so the list must outlive every witness. The
    // runtime is only compared by address.
    Witness(std::string tag, std::vector<std::string>& deaths, rt::Runtime& runtime)
        : tag_(std::move(tag)), deaths_(deaths), runtime_(runtime) {}
    // The tag gets a suffix if the runtime is no longer current, so a late release shows up in the
    // expected list. The calls after it re-enter modules that may be in the middle of dropping
    // their own callbacks, and teardown has to cope with that, including new work posted to the
    // queue.
    ~Witness() override {
        deaths_.push_back(tag_ + (rt::Runtime::currentOrNull() == &runtime_ ? "" : " (after its runtime)"));
        rt::Tween::killTweensOf(this);
        rt::Audio::playingCount();
        rt::MainQueue::post([] {});
    }

  private:
    std::string tag_;
    std::vector<std::string>& deaths_;
    rt::Runtime& runtime_;
};

TEST(Runtime, TeardownDropsWhatCallbacksHoldInOneOrderWhileTheRuntimeStands) {
    LogCapture log;
    std::vector<std::string> deaths;
    {
        // Declared first in the block and so destroyed last, after the local handles to the target
        // and the sound. The witnesses are then held by the runtime's modules alone.
        rt::Runtime runtime(testsupport::testRuntimeOptions());
        auto witness = [&](const char* tag) { return std::make_shared<Witness>(tag, deaths, runtime); };
        ASSERT_TRUE(rt::Audio::start());

        // Each pending callback holds the only reference to its witness.
        auto target = rt::make<rt::Container>();
        rt::Tween::to(target, 10, {{"x", 100}}, {.onComplete = [w = witness("tween callback")] {}});
        rt::Tween::delayedCall(10, [w = witness("delayed call")] {});
        rt::Application::instance().addEventListener(rt::EventType::KeyDown,
                                                     [w = witness("key listener")](rt::Event&) {});
        // Looping forever keeps the sound from ending by itself, so its end handler is still
        // pending at teardown.
        auto sound = rt::Audio::play("music_sound", {.loops = rt::Audio::kLoopForever});
        ASSERT_TRUE(sound);
        sound->setEndHandler([w = witness("sound end")] {});
        rt::Net::getText({.url = "not an address"}, [w = witness("download")](const std::string&) {}, {})
            .detach();
        rt::MainQueue::post([w = witness("queued work")] {});
        // Nothing has run or been dropped so far, so every death recorded below comes from the end
        // of the block.
        EXPECT_TRUE(deaths.empty());
    }
    // Tween callbacks go first, then application listeners, audio, downloads and finally the main
    // queue. No tag has the suffix, so the runtime was still current for each of them.
    EXPECT_EQ(deaths, (std::vector<std::string>{"tween callback", "delayed call", "key listener", "sound end",
                                                "download", "queued work"}));
}

} // namespace
