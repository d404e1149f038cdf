#include "cls/utils/Stats.h"

#include "EffectsFixture.h"
#include "cls/utils/Tracer.h"
#include "runtime/core/Clock.h"

using cls::utils::Stats;
using effects_test::EffectsTest;

namespace {

class StatsTest : public EffectsTest {
  protected:
    std::shared_ptr<Stats> stats;
    double bytes = 50 * 1048576.0;

    void SetUp() override {
        EffectsTest::SetUp();
        stats = rt::make<Stats>();
        stats->setMemoryProbe([this] { return bytes; });
        // The monitor samples when more than a second has passed since its last sample (0 at first).
        rt::Clock::advance(2000);
    }
    void TearDown() override {
        stage().setFrameRate(30);
        EffectsTest::TearDown();
    }
    // One frame of the monitor after `ms` of clock time.
    void step(double ms) {
        rt::Clock::advance(ms);
        stats->update();
    }
    std::uint32_t pixel(int x, int y) const { return stats->graph()->getPixel32(x, y) & 0xffffff; }
};

} // namespace

TEST_F(StatsTest, TheFirstFrameSamplesAtOnce) {
    EXPECT_EQ(lines.back(), "[TRACE]: Init cls.utils::Stats");
    stage().addChild(stats);
    ASSERT_NE(stats->graph(), nullptr);
    frames(1);
    EXPECT_EQ(stats->fpsLine(), "FPS: 0 / 30");
    EXPECT_EQ(stats->memLine(), "MEM: 50.017");
    EXPECT_EQ(stats->maxLine(), "MAX: 50.017");
    EXPECT_NE(stats->text()->text().find("FPS: 0 / 30"), std::string::npos);
    EXPECT_EQ(stats->text()->parent(), stats.get());
}

TEST_F(StatsTest, SamplesOncePerSecondAndKeepsTheLargestMemory) {
    stage().addChild(stats);
    stats->update(); // the first sample
    for (int i = 0; i < 30; ++i) step(33);
    EXPECT_EQ(stats->msLine(), "MS: 33");
    EXPECT_EQ(stats->fpsLine(), "FPS: 0 / 30");
    bytes = 20 * 1048576.0;
    step(40);
    EXPECT_EQ(stats->msLine(), "MS: 40");
    EXPECT_EQ(stats->fpsLine(), "FPS: 31 / 30");
    EXPECT_EQ(stats->memLine(), "MEM: 20.007");
    EXPECT_EQ(stats->maxLine(), "MAX: 50.017");
}

TEST_F(StatsTest, OneColumnPerSampleAndPointsOutsideTheGraphAreNotDrawn) {
    stage().addChild(stats);
    stats->update(); // the first sample, at 2000 ms
    const int right = Stats::kWidth - 1;
    // A sample whose frame took 120 ms would draw its time point at 50 - 60: it is left out.
    step(900);
    step(120);
    for (int y = 0; y < Stats::kGraphHeight; ++y) EXPECT_NE(pixel(right, y), Stats::kMsColor) << y;
    // One that took 20 ms draws it at 50 - 10; memory sits at 50 - (fourth root of 50.017 * 5000 - 2).
    step(990);
    step(20);
    EXPECT_EQ(pixel(right, 40), Stats::kMsColor);
    EXPECT_EQ(pixel(right, 30), Stats::kMaxColor);     // the largest memory is drawn over the memory
    EXPECT_EQ(pixel(right, 50 - 3), Stats::kFpsColor); // 2 frames in the second: 2 / 30 * 50
    // The previous sample moved one column to the left.
    EXPECT_EQ(pixel(right - 1, 30), Stats::kMaxColor);
    EXPECT_EQ(pixel(right - 2, 40), Stats::kBackground);
}

TEST_F(StatsTest, ClicksInTheLowerHalfSlowTheStageDownAndInTheUpperHalfSpeedItUp) {
    stage().addChild(stats);
    stats->setPosition(10, 10);
    frames(1);
    engine.pointer().press({40, 90});
    engine.pointer().release({40, 90});
    EXPECT_EQ(stage().frameRate(), 29);
    EXPECT_NE(stats->fpsLine().find(" / 29"), std::string::npos);
    engine.pointer().press({40, 30});
    engine.pointer().release({40, 30});
    engine.pointer().press({40, 30});
    engine.pointer().release({40, 30});
    EXPECT_EQ(stage().frameRate(), 31);
}

TEST_F(StatsTest, LeavingTheStageStopsItAndComingBackStartsAfresh) {
    stage().addChild(stats);
    frames(2);
    auto firstGraph = stats->graph();
    stage().removeChild(*stats);
    EXPECT_EQ(stats->graph(), nullptr);
    EXPECT_EQ(stats->numChildren(), 0);
    EXPECT_TRUE(stats->graphics().empty());
    EXPECT_FALSE(stats->hasEventListener(rt::EventType::EnterFrame));
    stage().addChild(stats);
    ASSERT_NE(stats->graph(), nullptr);
    EXPECT_NE(stats->graph(), firstGraph);
    EXPECT_EQ(stats->graph()->getPixel32(0, 0), 0xff000000u | Stats::kBackground);
}

TEST_F(StatsTest, OnlyTheOverlaysPerformanceToolMakesAndTogglesTheMonitor) {
    auto overlay = rt::make<cls::utils::Tracer>();
    stage().addChild(overlay);
    ASSERT_NE(overlay->panel(), nullptr);
    auto tool = overlay->panel()->childAs<rt::MovieClip>("performanceTool");
    ASSERT_NE(tool, nullptr);

    // In the game no pointer input reaches the overlay, so a real tap on the tool does nothing.
    rt::Point p = tool->localToGlobal({0, 0});
    overlay->panel()->setVisible(true);
    engine.pointer().press(p);
    engine.pointer().release(p);
    EXPECT_EQ(overlay->performanceMonitor(), nullptr);

    auto use = [&] {
        rt::MouseEvent click(std::string(rt::EventType::Click), p.x, p.y);
        tool->dispatchEvent(click);
    };
    use();
    auto* monitor = overlay->performanceMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->parent(), overlay.get());
    EXPECT_NEAR(monitor->width(), 150, 0.5);
    EXPECT_NEAR(monitor->height(), Stats::kHeight, 0.5);
    EXPECT_EQ(monitor->x(), 10);
    EXPECT_EQ(monitor->y(), 10);
    EXPECT_EQ(tool->currentFrame(), 2);
    use();
    EXPECT_FALSE(monitor->visible());
    EXPECT_EQ(tool->currentFrame(), 1);
    use();
    EXPECT_TRUE(monitor->visible());
    EXPECT_EQ(overlay->performanceMonitor(), monitor);
    stage().removeChild(*overlay);
}
