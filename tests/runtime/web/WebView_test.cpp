// The in-app web view: a loopback page fetched, laid out and drawn inside its view port, scrolled
// by a drag, its links opened outside the app by a tap, and nothing left on the stage once it is
// disposed. Pages beyond the layout engine show the note instead, pictures are laid out at most
// once a frame, and only the page's own host is asked for them.
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/net/Net.h"
#include "runtime/web/WebView.h"
#include "support/NetPump.h"
#include "support/Screenshot.h"
#include "support/TestHttpServer.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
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
        // Until the page is there, however long a busy machine takes to carry it.
        EXPECT_TRUE(test::pumpNetUntil([&] { return !v->isLoading(); }));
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
    int bitmaps() const {
        auto page = std::dynamic_pointer_cast<rt::Container>(view->view()->getChildByName("page"));
        int n = 0;
        for (const auto& c : page->children()) n += dynamic_cast<rt::Bitmap*>(c.get()) != nullptr;
        return n;
    }
    int count(const std::string& part) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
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

// Pages that crashed the engine (30,000 nested elements), froze it for seconds (10,000 levels, a
// style sheet over a deep tree, a table spanning millions of columns) or filled the memory (a page
// of 3.9 MB) show the note within the frame they arrive in; a deep page within the limits shows.
TEST_F(WebViewTest, APageBeyondTheLayoutEngineShowsTheNoteAndTheGameGoesOn) {
    auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const struct {
        const char* path;
        std::string body;
    } pages[] = {
        {"/deep30000.html", "<html><body>" + repeat("<div>", 30000) + "x</body></html>"},
        {"/deep10000.html", "<html><body>" + repeat("<div>", 10000) + "x</body></html>"},
        {"/selectors.html",
         "<style>span div div div div div div div div {color:red}</style>" + repeat("<div>", 32)},
        {"/columns.html", "<table><tr><td colspan=100000000>a</td></tr></table>"},
        {"/heavy.html",
         repeat("<p>The game keeps no personal information about the child at all.</p>\n", 56000)},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        server.serve(page.path, {.body = page.body, .contentType = "text/html"});
        lines.clear();
        view = shown(page.path);
        EXPECT_NE(textStarting("This page could not be opened."), nullptr);
        EXPECT_EQ(count("[RUNTIME]: web page not shown " + server.url(page.path) + ": "), 1);
        EXPECT_EQ(view->layoutCount(), 1);
        EXPECT_LT(view->treeSize().nodes, 100u) << "only the note reached the engine";
        engine.frame(engine.frameMs());
    }
    EXPECT_TRUE(testsupport::saveScreenshot(engine, "web", "page_refused.png"));

    server.serve("/deep50.html",
                 {.body = repeat("<div>", 50) + "Fifty levels down", .contentType = "text/html"});
    view = shown("/deep50.html");
    EXPECT_NE(textStarting("Fifty levels down"), nullptr);
    EXPECT_GE(view->treeSize().depth, 50);
}

// Every text size opens a face of the font, kept for the program's life: a page gets a few dozen.
TEST_F(WebViewTest, TextSizesStayInARange) {
    server.serve("/sizes.html",
                 {.body = "<p><span style='font-size:1px'>Tiny</span> <span style='font-size:27px'>"
                          "Big</span> <span style='font-size:5000px'>Huge</span></p>",
                  .contentType = "text/html"});
    view = shown("/sizes.html");
    const std::pair<const char*, double> sizes[] = {{"Tiny", 6}, {"Big", 28}, {"Huge", 96}};
    for (const auto& [text, size] : sizes) {
        SCOPED_TRACE(text);
        auto* field = textStarting(text);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->defaultTextFormat().size, size);
    }
}

// A page of 32 pictures used to be laid out again for each picture, all inside one network
// update. Now the pictures that arrived are laid out together, once, on the next frame.
TEST_F(WebViewTest, PicturesThatArriveTogetherAreLaidOutOnceOnTheNextFrame) {
    constexpr int kPictures = 32;
    std::string html = "<html><body><h1>Pictures</h1>";
    for (int i = 0; i < kPictures; ++i) {
        std::string path = "/p" + std::to_string(i) + ".png";
        server.serve(path, {.body = testsupport::makePng(40, 30, 0x1e88e5ff), .contentType = "image/png"});
        html += "<img src=\"" + path + "\">";
    }
    for (int i = 0; i < 300; ++i) html += "<p>Paragraph " + std::to_string(i) + " of the policy.</p>";
    server.serve("/pictures.html", {.body = html + "</body></html>", .contentType = "text/html"});

    view = std::make_unique<rt::WebView>();
    view->setStage(&engine.stage());
    view->setViewPort(rt::Rect{195, 230, 890, 480});
    view->loadURL(server.url("/pictures.html"));
    ASSERT_TRUE(test::pumpNetUntil([&] { return view->contentHeight() > 0; }));
    EXPECT_EQ(view->layoutCount(), 1) << "the page itself, when it arrives";
    // Every picture arrives with no frame in between.
    ASSERT_TRUE(test::pumpNetUntil([] { return rt::Net::pendingCount() == 0; }));
    EXPECT_EQ(view->layoutCount(), 1) << "nothing laid out inside the network update";
    EXPECT_EQ(bitmaps(), 0);
    engine.frame(engine.frameMs());
    EXPECT_EQ(view->layoutCount(), 2);
    EXPECT_EQ(bitmaps(), kPictures);
    for (int i = 0; i < 3; ++i) engine.frame(engine.frameMs());
    EXPECT_EQ(view->layoutCount(), 2) << "nothing new, nothing laid out";
}

// A page served on this machine asks only its own host and port for pictures, whatever its markup
// names: another host, another port, or an address without a scheme. A link without a scheme to
// another site opens securely.
TEST_F(WebViewTest, PicturesComeOnlyFromThePagesOwnHost) {
    test::TestHttpServer other;
    const std::string png = testsupport::makePng(20, 20, 0x43a047ff);
    other.serve("/there.png", {.body = png, .contentType = "image/png"});
    other.serve("/relative.png", {.body = png, .contentType = "image/png"});
    server.serve("/here.png", {.body = png, .contentType = "image/png"});
    const std::string otherHost = "127.0.0.1:" + std::to_string(other.port());
    server.serve(
        "/mixed.html",
        {.body = "<html><body><p><img src=\"/here.png\"> <img src=\"" + other.url("/there.png") +
                 "\"> <img src=\"//" + otherHost + "/relative.png\"> <span style=\"background-image: url(" +
                 other.url("/there.png") +
                 ")\">x</span></p><p><a href=\"//example.org/contact\">Elsewhere</a></p></body></html>",
         .contentType = "text/html"});
    view = shown("/mixed.html");
    ASSERT_TRUE(test::pumpNetUntil([] { return rt::Net::pendingCount() == 0; }));
    engine.frame(engine.frameMs());

    EXPECT_EQ(server.requestCount("/here.png"), 1);
    EXPECT_EQ(other.requestCount("/there.png"), 0);
    EXPECT_EQ(other.requestCount("/relative.png"), 0);
    EXPECT_EQ(bitmaps(), 1);
    EXPECT_EQ(count("[RUNTIME]: web page picture refused "), 1) << "said once a page";

    auto* link = textStarting("Elsewhere");
    ASSERT_NE(link, nullptr);
    auto at = link->localToGlobal({link->boxWidth() / 3, link->boxHeight() / 2});
    tap(at.x, at.y);
    ASSERT_EQ(recorder->links().size(), 1u);
    EXPECT_EQ(recorder->links()[0].url, "https://example.org/contact");
}

} // namespace
