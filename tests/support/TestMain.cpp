// The main of every test program: Google Test, with a fresh runtime around each test.
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

rt::RuntimeOptions testRuntimeOptions() {
    return {.backend = rt::BackendKind::Headless,
            .assetFolder = SHOP_ASSET_DIR,
            .soundFolder = std::filesystem::path(SHOP_GENERATED_DIR) / "sounds",
            .fontFolder = SHOP_FONT_DIR};
}

namespace {

// Built before the test's fixture and ended after it, so nothing a test leaves behind in the
// runtime (tweens, listeners, queued work, sounds) reaches the next one.
class FreshRuntime : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        runtime_ = std::make_unique<rt::Runtime>(testRuntimeOptions());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { runtime_.reset(); }

  private:
    std::unique_ptr<rt::Runtime> runtime_;
};

} // namespace
} // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshRuntime);
    return RUN_ALL_TESTS();
}
