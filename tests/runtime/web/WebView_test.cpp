// The in-app web view: a loopback page fetched, laid out and drawn inside its view port, scrolled
// by a drag, its links opened outside the app by a tap, and nothing left on the stage once it is
// disposed.
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextField.h"
#include "runtime/net/Net.h"
#include "runtime/web/WebView.h"
#include "support/Screenshot.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* kPage = R"html(<html><head><title>Policy</title><style>.note { color: #c62828; }</style></head>
<body><h1>Privacy Policy</h1>
<p>This game keeps no personal information about the child who plays it.</p>
<p class="note">It shows no adverts and sends nothing to anyone.</p>
<p>Questions? <a href="/contact">Write to us</a> or <a href="javascript:alert(1)">this</a>.</p>
<ul><li>No accounts</li><li>No tracking</li></ul>
</body></html>)html";

std::string longPage() {
    std::string html = "<html><body><h1>Long</h1>";
    for (int i = 1; i <= 60; ++i) html += "<p>Paragraph " + std::to_string(i) + "</p>";
    return html + "</body></html>";
}

class WebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view l) { lines.emplace_back(l); });
        ASSERT_EQ(engine.start(), "");
        engine.stage().setBackgroundColor({128, 128, 128, 255});
        recorder = rt::Runtime::current().recorder();
        server.serve("/policy.html", {.body = kPage, .contentType = "text/html"});
        server.serve("/long.html", {.body = longPage(), .contentType = "text/html"});
    }
    void TearDown() override {
        view.reset();
        rt::Net::shutdown();
        engine.stage().removeChildren();
        rt::Log::removeTap(tap_);
    }

    // Frames until done() holds, at most `limit` of them; a page on its way is waited for in real
    // time, without frames, however slowly a loaded machine serves it.
    bool framesUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit;) {
            if (done()) return true;
            if (rt::Net::pendingCount() > 0) {
                rt::Net::update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                engine.frame(engine.frameMs());
                ++i;
            }
        }
        return done();
    }
    void pointer(rt::InputEvent::Kind kind, double x, double y) {
        engine.queueInput({.kind = kind, .stage = {x, y}});
        engine.frame(engine.frameMs());
    }
    void tap(double x, double y) {
        pointer(rt::InputEvent::Kind::PointerMove, x, y);
        pointer(rt::InputEvent::Kind::PointerDown, x, y);
        pointer(rt::InputEvent::Kind::PointerUp, x, y);
    }
    std::unique_ptr<rt::WebView> shown(const std::string& path) {
        auto v = std::make_unique<rt::WebView>();
        v->setStage(&engine.stage());
        v->setViewPort(rt::Rect{195, 230, 890, 480});
        v->loadURL(server.url(path));
        EXPECT_TRUE(framesUntil([&] { return !v->isLoading(); }));
        engine.frame(engine.frameMs());
        return v;
    }
    // Every text field of the page, in drawing order.
    std::vector<rt::TextField*> texts() const {
        std::vector<rt::TextField*> out;
        auto page = std::dynamic_pointer_cast<rt::Container>(view->view()->getChildByName("page"));
        for (const auto& c : page->children())
            if (auto* t = dynamic_cast<rt::TextField*>(c.get())) out.push_back(t);
        return out;
    }
    rt::TextField* textStarting(const std::string& prefix) const {
        for (auto* t : texts())
            if (t->text().rfind(prefix, 0) == 0) return t;
        return nullptr;
    }

    rt::Engine engine;
    rt::headless::Recorder* recorder = nullptr;
    test::TestHttpServer server;
    std::unique_ptr<rt::WebView> view;
    std::vector<std::string> lines;
    int tap_ = 0;
};

TEST_F(WebViewTest, DrawsTheFetchedPageInsideItsViewPort) {
    view = shown("/policy.html");
    EXPECT_EQ(rt::WebView::shownCount(), 1);
    EXPECT_EQ(engine.stage().getChildAt(engine.stage().numChildren() - 1), view->view());

    auto* heading = textStarting("Privacy Policy");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->defaultTextFormat().bold);
    EXPECT_GT(heading->defaultTextFormat().size, 30);
    auto* note = textStarting("It shows no adverts");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->defaultTextFormat().color, 0xc62828u) << "the page's own style sheet applies";
    EXPECT_NE(textStarting("No tracking"), nullptr);
    EXPECT_EQ(textStarting("Policy"), nullptr) << "the title is not body text";

    auto picture = testsupport::saveScreenshot(engine, "web", "policy_page.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*picture, 1000, 700), 0xffffff)) << "the page's paper";
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*picture, 100, 100), 0x808080)) << "nothing outside";
}

TEST_F(WebViewTest, ATapOnALinkOpensItOutsideAndADragScrolls) {
    view = shown("/policy.html");
    auto* link = textStarting("Write to us");
    ASSERT_NE(link, nullptr);
    auto at = link->localToGlobal({link->boxWidth() / 3, link->boxHeight() / 2});
    tap(at.x, at.y);
    ASSERT_EQ(recorder->links().size(), 1u);
    EXPECT_EQ(recorder->links()[0].url, server.url("/contact"));

    // A script address is refused by the link service, not opened.
    auto* bad = textStarting("this");
    ASSERT_NE(bad, nullptr);
    at = bad->localToGlobal({bad->boxWidth() / 3, bad->boxHeight() / 2});
    tap(at.x, at.y);
    EXPECT_EQ(recorder->links().size(), 1u);

    view = shown("/long.html");
    ASSERT_GT(view->maxScrollY(), 400);
    pointer(rt::InputEvent::Kind::PointerMove, 640, 600);
    pointer(rt::InputEvent::Kind::PointerDown, 640, 600);
    pointer(rt::InputEvent::Kind::PointerMove, 640, 500);
    pointer(rt::InputEvent::Kind::PointerMove, 640, 300);
    pointer(rt::InputEvent::Kind::PointerUp, 640, 300);
    EXPECT_DOUBLE_EQ(view->scrollY(), 300);
    EXPECT_EQ(recorder->links().size(), 1u) << "a drag is not a tap";
    // Never past either end.
    view->setScrollY(1e6);
    EXPECT_DOUBLE_EQ(view->scrollY(), view->maxScrollY());
    view->setScrollY(-50);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
}

TEST_F(WebViewTest, AnUnreachablePageSaysSoAndDisposingLeavesNothing) {
    server.serve("/hang.html", {.body = kPage, .mode = test::ServeMode::Hang});
    view = shown("/missing.html");
    EXPECT_NE(textStarting("This page could not be opened."), nullptr);

    auto hanging = std::make_unique<rt::WebView>();
    hanging->setStage(&engine.stage());
    hanging->setViewPort(rt::Rect{195, 230, 890, 480});
    hanging->loadURL(server.url("/hang.html"));
    engine.frame(engine.frameMs());
    EXPECT_TRUE(hanging->isLoading());
    EXPECT_EQ(rt::WebView::shownCount(), 2);
    hanging->dispose();
    view->dispose();
    EXPECT_EQ(rt::WebView::shownCount(), 0);
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    for (const auto& child : engine.stage().children()) EXPECT_NE(child->name(), "webView");
}

} // namespace
