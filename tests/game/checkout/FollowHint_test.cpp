// The checkout played by a child who does only what the pointing hand shows, by card and by cash,
// from its start to the title.
#include "CheckoutFixture.h"
#include "support/HintPlay.h"

namespace checkouttest {
namespace {

class FollowHintTest : public CheckoutTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FollowHintTest, TheHandLeadsThroughTheCheckout) {
    finishTrip({11, 10, 3});
    open();
    const auto report = testsupport::followHint(engine, manager, "TitleScreen", 300000, GetParam());
    EXPECT_TRUE(report.finished) << testsupport::describe(report);
    for (auto& o : report.ownTargets) std::printf("own: %s\n", o.c_str());
}

INSTANTIATE_TEST_SUITE_P(Payments, FollowHintTest, ::testing::Values("card", "cash"));

} // namespace
} // namespace checkouttest
