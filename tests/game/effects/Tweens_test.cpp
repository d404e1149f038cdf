/*
 * Scale animations run on a small square and are sampled once a frame, then compared with the
 * expected shape at chosen times. record() moves the time on and gathers the samples, and at()
 * picks the one nearest a given moment. Pulses are also checked through the recorded pop sound and
 * through what stops them.
 */
#include "cls/utils/Tweens.h"

#include "EffectsFixture.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

using cls::utils::Tweens;
using effects_test::EffectsTest;

namespace {

struct Sample {
    double t, scaleX, scaleY;
};

class TweensTest : public EffectsTest {
  protected:
    rt::ContainerPtr object = rt::make<rt::Container>();

    void SetUp() override {
        EffectsTest::SetUp();
        object->graphics().beginFill(0xff0000);
        // The square is centred on its own origin, so scaling leaves its centre at (200, 200).
        object->graphics().drawRect(-20, -20, 40, 40);
        object->setPosition(200, 200);
        stage().addChild(object);
    }

    // The object's scales at the end of every frame for `s` seconds, timed from now.
    std::vector<Sample> record(double s) {
        std::vector<Sample> out;
        // Adding 0.5 rounds to the nearest frame, so 8.6 s at 30 frames gives 258 even if the
        // product falls a hair short.
        int n = int(s * stage().frameRate() + 0.5);
        for (int i = 1; i <= n; ++i) {
            frames(1);
            out.push_back({i / stage().frameRate(), object->scaleX(), object->scaleY()});
        }
        return out;
    }

    static Sample at(const std::vector<Sample>& samples, double t) {
        // The list must not be empty, as the result is dereferenced. On a tie the earlier sample
        // wins.
        return *std::min_element(samples.begin(), samples.end(), [t](const Sample& a, const Sample& b) {
            return std::abs(a.t - t) < std::abs(b.t - t);
        });
    }
};

} // namespace

TEST_F(TweensTest, PopUpGrowsFromNothingWithASmallOvershoot) {
    object->setVisible(false);
    Tweens::popUp(object);
    EXPECT_TRUE(object->visible());
    // The scale is zero as soon as the call returns, before any frame, so the object can't flash
    // at full size.
    EXPECT_EQ(object->scaleX(), 0);
    EXPECT_EQ(object->scaleY(), 0);

    auto samples = record(0.6);
    double peak = 0;
    for (auto& s : samples) peak = std::max(peak, s.scaleX);
    EXPECT_GT(peak, 1.02);
    EXPECT_LT(peak, 1.15);
    EXPECT_EQ(at(samples, 0.5).scaleX, 1);
    EXPECT_EQ(samples.back().scaleY, 1);
}

TEST_F(TweensTest, PulseBeatsFourLegsThenPopsAndRestsFiveSeconds) {
    Tweens::pulse(object);
    // A pass is one second of beats and five of rest, so 13.5 s holds two passes and the third
    // one's beats.
    auto samples = record(13.5);
    // One pass: 1.2 -> 1 -> 1.2 -> 1 -> 1.2 in four quarter-second legs.
    const std::pair<double, double> pass[] = {{0.25, 1},  {0.5, 1.2}, {0.75, 1},
                                              {1.0, 1.2}, {3.5, 1.2}, {5.9, 1.2}};
    for (auto [t, want] : pass) {
        for (double offset : {0.0, 6.0}) {
            Sample s = at(samples, t + offset);
            EXPECT_NEAR(s.scaleX, want, 0.02) << "at " << s.t;
            EXPECT_EQ(s.scaleX, s.scaleY);
        }
    }
    // The pop ends each pass: at 1, 7 and 13 seconds.
    auto pops = rt::Audio::recorder().of(rt::AudioEventKind::Play, "pop_sound");
    ASSERT_EQ(pops.size(), 3u);
    // The first pop comes one second in, so stepping back 1000 ms gives the start. The 40 ms
    // tolerance is a little over one 33 ms frame.
    double start = pops[0].atMs - 1000;
    EXPECT_NEAR(pops[1].atMs - start, 7000, 40);
    EXPECT_NEAR(pops[2].atMs - start, 13000, 40);
}

TEST_F(TweensTest, PulseIsSilentWithSoundOffAndStopsWithTheObjectsTweens) {
    cls::data::Repository::soundStatus = false;
    Tweens::pulse(object);
    seconds(1.5);
    EXPECT_EQ(soundRequests("pop_sound"), 0);
    EXPECT_TRUE(Tweens::lastPulse().isActive());
    // The pulse is tied to the object, so stopping the object's tweens ends it as well.
    rt::Tween::killTweensOf(object.get());
    EXPECT_FALSE(Tweens::lastPulse().isActive());
}

TEST_F(TweensTest, PulseObjSqueezesEveryFourSeconds) {
    object->setScale(2);
    Tweens::pulseObj(object);
    // The earlier scale of 2 is dropped at once: the squeeze works from 1, not from the object's
    // own size.
    EXPECT_EQ(object->scaleX(), 1);
    EXPECT_EQ(object->scaleY(), 1);
    // This spans two four-second cycles. Width is squeezed near 3.5 s and height near 4 s, and the
    // same again at 7.5 s and 8 s.
    auto samples = record(8.6);
    const struct {
        double t, scaleX, scaleY;
    } cases[] = {
        {2.9, 1, 1}, {3.45, 0.9, 1}, {3.95, 1, 0.9}, {4.1, 1, 1}, {6.9, 1, 1}, {7.45, 0.9, 1}, {7.95, 1, 0.9},
    };
    for (auto c : cases) {
        Sample s = at(samples, c.t);
        EXPECT_NEAR(s.scaleX, c.scaleX, 0.01) << "at " << s.t;
        EXPECT_NEAR(s.scaleY, c.scaleY, 0.01) << "at " << s.t;
    }
}

TEST_F(TweensTest, PulseStopsAPulseObjRunningOnTheSameObject) {
    Tweens::pulseObj(object);
    // The recording then runs from 1 s to 6 s and so includes the whole squeeze that a surviving
    // pulseObj would have made.
    seconds(1);
    Tweens::pulse(object);
    // pulseObj would squeeze from 3 s to 4 s; pulse alone keeps both scales equal.
    for (auto& s : record(5)) EXPECT_EQ(s.scaleX, s.scaleY) << "at " << s.t;
}
