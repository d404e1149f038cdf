// A loader shows its picture once it has arrived, at its own size; a new load replaces it, and a
// loader that goes away cancels what is on its way.
#include "NetFixture.h"
#include "runtime/net/Loader.h"
#include "support/TinyPng.h"

namespace {

class LoaderTest : public NetFixture {};

// The two pictures differ in size, so width() alone tells which one is showing.
TEST_F(LoaderTest, ShowsThePictureAndReplacesItOnTheNextLoad) {
    server_.serve("/a.png", {.body = testsupport::makePng(30, 20, 0xff0000ff), .contentType = "image/png"});
    server_.serve("/b.png", {.body = testsupport::makePng(8, 4, 0x00ff00ff), .contentType = "image/png"});
    auto loader = rt::make<rt::Loader>();
    int done = 0;
    loader->load({.url = server_.url("/a.png")}, [&] { ++done; });
    EXPECT_TRUE(loader->isLoading());
    // load() only starts the request; the picture becomes a child during a later pump.
    EXPECT_EQ(loader->numChildren(), 0);
    ASSERT_TRUE(test::pumpNetUntil([&] { return done == 1; }));
    ASSERT_NE(loader->content(), nullptr);
    EXPECT_EQ(loader->width(), 30);
    // makePng takes red, green, blue, alpha, while getPixel32 gives alpha first: 0xff0000ff goes
    // in and 0xffff0000 comes out, both opaque red.
    EXPECT_EQ(loader->content()->bitmapData()->getPixel32(3, 3), 0xffff0000u);

    loader->load({.url = server_.url("/b.png")}, [&] { ++done; });
    // Checked before any pumping, so it is the call to load() itself that removes the old picture.
    EXPECT_EQ(loader->numChildren(), 0) << "the old picture goes as the new one is asked for";
    ASSERT_TRUE(test::pumpNetUntil([&] { return done == 2; }));
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->width(), 8);
}

// Two ways to end up without a picture: a reply that is no image, reported through the error
// handler, and a loader destroyed in mid-request, which reports nothing.
TEST_F(LoaderTest, FailuresAndCancelsLeaveItEmpty) {
    server_.serve("/page", {.body = "<html>no picture</html>", .contentType = "text/html"});
    // Hang keeps the request open, so it is still pending when the loader is released.
    server_.serve("/slow.png",
                  {.body = testsupport::makePng(4, 4, 0xffffffff), .mode = test::ServeMode::Hang});
    auto loader = rt::make<rt::Loader>();
    std::vector<rt::NetErrorKind> errors;
    loader->load({.url = server_.url("/page")}, {}, [&](const rt::NetError& e) { errors.push_back(e.kind); });
    ASSERT_TRUE(test::pumpNetUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, (std::vector<rt::NetErrorKind>{rt::NetErrorKind::NotImage}));
    EXPECT_EQ(loader->content(), nullptr);

    bool called = false;
    loader->load(
        {.url = server_.url("/slow.png")}, [&] { called = true; },
        [&](const rt::NetError&) { called = true; });
    // Releasing the loader must cancel its request at once: the pending count is read before any
    // further update.
    loader.reset();
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    // Gives a callback that wrongly survived the loader time to show itself.
    test::pumpNetFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
}

} // namespace
