// The maker's more-games panel and house interstitial against a server on this machine: the
// replies fill them, each picture opens its link, and replies that are short, wrong, dangerous,
// failing, hanging or late each leave one line and no stray link or picture behind.
#include "PromptsFixture.h"
#include "cls/prompts/InterstitialPrompt.h"
#include "cls/prompts/MoreGamesPrompt.h"
#include "runtime/net/Net.h"
#include "support/NetPump.h"
#include "support/TestHttpServer.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using cls::data::Settings;
using cls::prompts::InterstitialPrompt;
using cls::prompts::MoreGamesPrompt;

// These tests run the two maker dialogs against a local HTTP server whose addresses the fixture
// writes into the settings. A test first serves a reply, then adds the dialog through the manager,
// waits for a log line or a loaded picture, and finally taps and checks links, pictures and lines.
// Two clocks are moved separately: waiting on the network leaves game time alone, while stepping
// game seconds drives the repeated probe and the timed close. Replies contain the server's own
// addresses, so they have to be built after the server they are served from.
std::string link(int n) { return "https://example.org/game" + std::to_string(n); }

// Owns the server and the helpers shared by the tests of both dialogs. The server is public
// because the table rows below are plain lambdas that receive the fixture and change what it
// serves.
class MakerTest : public promptstest::PromptsTest {
  public:
    // The network limits are process-wide defaults that several tests replace, so they are saved
    // here for TearDown to put back. The server must exist before the manager starts, since the
    // settings take their addresses from it.
    void SetUp() override {
        PromptsTest::SetUp();
        limits_ = rt::Net::defaultLimits();
        freshServer();
        startManager();
    }
    // The site, eight small pictures and nothing else; a hanging reply of an earlier case keeps
    // one of the server's threads, so every case of a table gets its own.
    void freshServer() {
        // There is no server yet on the first call from SetUp; later calls stop the old one before
        // it is replaced.
        if (server) server->stop();
        server = std::make_unique<test::TestHttpServer>();
        server->serve("/", {.body = "site"});
        for (int n = 1; n <= 8; ++n)
            server->serve("/p" + std::to_string(n) + ".png",
                          {.body = testsupport::makePng(8, 8, 0x33aa55ff), .contentType = "image/png"});
        auto& s = Settings::current();
        // Both reachability probes ask for the root page, so serving "/" as not found is how a
        // test takes a dialog offline. The data scripts are asked for below the maker host.
        s.moreGamesUrl = server->url("/");
        s.interstitialProbeUrl = server->url("/");
        s.makerHost = server->url("");
    }
    // The limits are restored even when a test left them alone, so a short time-out or a small
    // pixel cap cannot leak into the next test.
    void TearDown() override {
        rt::Net::setDefaultLimits(limits_);
        server->stop();
        PromptsTest::TearDown();
    }

    std::string picture(int n) const { return server->url("/p" + std::to_string(n) + ".png"); }
    // Counts requests for all eight pictures on the current server. A fresh server starts again
    // from nothing, so totals do not carry over from one table row to the next.
    int pictureRequests() const {
        int total = 0;
        for (int n = 1; n <= 8; ++n) total += server->requestCount("/p" + std::to_string(n) + ".png");
        return total;
    }
    // A complete reply: an empty field, the status, eight pictures, eight links and an empty field.
    std::string reply(const std::string& status = "true") const {
        // The fields come to 1 + 1 + 8 + 8 + 1 = 19. The closing "&" matters: the parser drops the
        // last field, and without the empty one at the end that would be link 8.
        std::string text = "&" + status;
        for (int n = 1; n <= 8; ++n) text += "&" + picture(n);
        for (int n = 1; n <= 8; ++n) text += "&" + link(n);
        return text + "&";
    }
    std::shared_ptr<MoreGamesPrompt> panel() const {
        return screen<MoreGamesPrompt>(manager->_moreGamesPrompt);
    }
    std::shared_ptr<InterstitialPrompt> interstitial() const {
        return screen<InterstitialPrompt>(manager->_interstitialPrompt);
    }
    // Network time passes; game time does not.
    bool until(const std::function<bool()>& done) { return test::pumpNetUntil(done); }
    // Matches a whole line, where seenStart matches only its beginning. Both look at everything
    // written since the lines were last cleared.
    bool seen(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool seenStart(std::string_view prefix) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    }
    // True when no picture is still loading. A closed panel, an empty slot and a failed picture
    // all count as settled, so this is also true before the reply arrives; callers have to combine
    // it with a line or a picture that proves the reply was handled.
    bool picturesSettled() const {
        auto p = panel();
        if (!p) return true;
        for (int n = 1; n <= 8; ++n)
            if (p->picture(n) && p->picture(n)->isLoading()) return false;
        return true;
    }
    // Taps all eight slots of an open panel; the links that opened.
    std::vector<std::string> tapEverySlot() {
        // Links opened earlier are forgotten first, so the result holds only those of these eight
        // taps, in slot order. A slot without a usable link simply adds nothing.
        recorder().clear();
        for (int n = 1; n <= 8; ++n) play("tap MoreGamesPrompt:image_mc" + std::to_string(n));
        return openedLinks();
    }

    std::unique_ptr<test::TestHttpServer> server;

  private:
    rt::NetLimits limits_;
};

TEST_F(MakerTest, ALoopbackReplyFillsEverySlotAndEachPictureOpensItsLink) {
    server->serve("/data/getdata.php", {.body = reply()});
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // The next check wants the Init line at the very front, so lines of the earlier visit must
        // be gone.
        lines.clear();
        manager->addMoreGamesPrompt();
        auto p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(lines.front(), "[TRACE]:Init MoreGamesClass");
        // Waiting for picture 8 first rules out the moment before the reply, when nothing is
        // loading and the pictures would already look settled.
        ASSERT_TRUE(until([&] { return p->picture(8) && p->picture(8)->content() && picturesSettled(); }));
        EXPECT_EQ(server->lastQuery("/data/getdata.php"),
                  (test::TestHttpServer::Query{{"game", "Zuziv-Erorov-Avi"}}));
        EXPECT_TRUE(seen("[INTERNET-MoreGames]: ON"));
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(n);
            const std::string num = std::to_string(n);
            EXPECT_TRUE(seen("[MOREGAMES]: imageLink" + num + ": " + picture(n) + " -AND- urlLink" + num +
                             ": " + link(n)));
            // Pictures are numbered from 1 and slots_ from 0, so picture 3 must sit in slots_[2].
            const auto& loader = p->picture(n);
            ASSERT_NE(loader, nullptr);
            ASSERT_NE(loader->content(), nullptr);
            EXPECT_EQ(loader->parent(), p->slots_[static_cast<std::size_t>(n - 1)].get());
            EXPECT_DOUBLE_EQ(loader->x(), 0);
            EXPECT_DOUBLE_EQ(loader->width(), 8) << "at the picture's own size";
        }
        std::vector<std::string> all8;
        for (int n = 1; n <= 8; ++n) all8.push_back(link(n));
        EXPECT_EQ(tapEverySlot(), all8);
        for (const auto& l : recorder().links()) EXPECT_EQ(l.window, "_blank");
        EXPECT_TRUE(seen("[MOREGAMES]: You currently accessed urlLink3: " + link(3)));
        EXPECT_NE(panel(), nullptr) << "the panel stays open";

        const auto before = lines.size();
        play("tap MoreGamesPrompt:closeBtn");
        EXPECT_EQ(manager->_moreGamesPrompt, nullptr);
        EXPECT_EQ(lines.size(), before) << "it writes nothing as it closes";
    }
    EXPECT_EQ(server->requestCount("/data/getdata.php"), 2) << "nothing is kept between openings";
}

// The probe answers, fails, answers again: the second reply replaces the pictures, never adds to them.
TEST_F(MakerTest, EachReachableReportRefillsTheSlotsInsteadOfStackingPictures) {
    server->serve("/data/getdata.php", {.body = reply()});
    manager->addMoreGamesPrompt();
    auto p = panel();
    ASSERT_TRUE(until([&] { return p->picture(8) && p->picture(8)->content(); }));
    // The child counts after the first fill are the yardstick: a slot may hold other children
    // besides its picture, so a fixed number would say less.
    std::vector<int> children;
    for (const auto& slot : p->slots_) children.push_back(slot->numChildren());

    // The site goes away, the game clock moves far enough for another probe, and only then does
    // the network get time to answer it. The same steps in reverse bring the site back.
    server->serve("/", {.mode = test::ServeMode::NotFound});
    seconds(5.1);
    ASSERT_TRUE(until([&] { return seen("[INTERNET-MoreGames]: OFF"); }));
    server->serve("/", {.body = "site"});
    seconds(5.1);
    ASSERT_TRUE(until([&] { return count("[INTERNET-MoreGames]: ON") == 2; }));
    // Sixteen requests are eight pictures for each of two replies. Without that count the pictures
    // of the first fill could satisfy the wait before the second fill had begun.
    ASSERT_TRUE(
        until([&] { return pictureRequests() == 16 && picturesSettled() && p->picture(8)->content(); }));
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p->slots_[i]->numChildren(), children[i]);
        // Counting children by name catches a swap that keeps the total right but leaves two
        // pictures, or none, in a slot.
        int pictures = 0;
        for (int c = 0; c < p->slots_[i]->numChildren(); ++c)
            pictures += p->slots_[i]->getChildAt(c)->name() == "picture";
        EXPECT_EQ(pictures, 1);
    }
    EXPECT_EQ(server->requestCount("/data/getdata.php"), 2);
}

// One row of the table: a reply and what the panel must do with it. For rows that close the panel
// no slot is tapped, so their link list is left empty.
struct Broken {
    const char* what;
    // What the data script serves, made with the test server's addresses.
    std::function<test::Fixture(const MakerTest&)> serve;
    // Also the signal the test waits for, so it must be a line written once the reply has been
    // handled or has failed.
    const char* line; // the line it leaves (a prefix)
    bool staysOpen;
    std::vector<int> linksThatOpen; // game numbers, tapping every slot
    int picturesShown;
};

TEST_F(MakerTest, BrokenMoreGamesRepliesEachLeaveALineAndNoStrayLinkOrPicture) {
    // Shared by rows where the data reply itself is fine and the trouble lies elsewhere.
    auto full = [](const MakerTest& t) { return test::Fixture{.body = t.reply()}; };
    const std::vector<Broken> cases = {
        {"fewer fields",
         [](const MakerTest& t) {
             // This splits into an empty field, "true", two pictures and an empty field: five
             // fields, hence two pictures and no links.
             return test::Fixture{.body = "&true&" + t.picture(1) + "&" + t.picture(2) + "&"};
         },
         "[MOREGAMES]: short reply, 5 fields",
         true,
         {},
         2},
        {"no field after link 8",
         [](const MakerTest& t) {
             // Cutting the closing "&" leaves 18 fields, and link 8 becomes the last one, which is
             // dropped. Eight pictures still show, but only links 1 to 7 open.
             std::string r = t.reply();
             return test::Fixture{.body = r.substr(0, r.size() - 1)};
         },
         "[MOREGAMES]: short reply, 18 fields",
         true,
         {1, 2, 3, 4, 5, 6, 7},
         8},
        {"no status",
         [](const MakerTest&) { return test::Fixture{.body = "maintenance"}; },
         "[MOREGAMES]: reply without a status, closing",
         false,
         {},
         0},
        {"status false",
         [](const MakerTest& t) { return test::Fixture{.body = t.reply("false")}; },
         "[MOREGAMES]: status is not true, closing",
         false,
         {},
         0},
        {"dangerous links",
         [](const MakerTest& t) {
             // Three links are swapped inside an otherwise complete reply. Each search text occurs
             // once, since the games run only from 1 to 8 and no "game10" could match "game1". The
             // three schemes are refused one by one, so links 4 to 8 still open and all eight
             // pictures show.
             std::string r = t.reply();
             for (auto [from, to] : {std::pair{link(1), std::string("javascript:alert(1)")},
                                     std::pair{link(2), std::string("file:///etc/passwd")},
                                     std::pair{link(3), std::string("intent://evil#Intent;end")}})
                 r.replace(r.find(from), from.size(), to);
             return test::Fixture{.body = r};
         },
         "[MOREGAMES]: urlLink1 refused: ",
         true,
         {4, 5, 6, 7, 8},
         8},
        {"an HTML error page",
         [](const MakerTest&) {
             // The "&amp;" is on purpose: it splits the page into two fields. The second would be
             // the status, but as the last field it is dropped, so the page counts as having none.
             return test::Fixture{.body = "<html><head><title>Oops</title></head><body><p>Busy &amp; "
                                          "back soon</p></body></html>",
                                  .contentType = "text/html"};
         },
         "[MOREGAMES]: reply without a status, closing",
         false,
         {},
         0},
        {"a 500",
         [](const MakerTest& t) {
             // The body is a complete reply, so the zero pictures expected here show that the
             // failure decides and not the text. A hundred failures are more than the panel gets
             // through in this test.
             return test::Fixture{.body = t.reply(), .mode = test::ServeMode::FailThenOk, .failCount = 100};
         },
         "[MOREGAMES]: error: ",
         true,
         {},
         0},
        {"a hang past the time-out",
         [](const MakerTest&) { return test::Fixture{.mode = test::ServeMode::Hang}; },
         "[MOREGAMES]: error: ",
         true,
         {},
         0},
        {"pictures over the caps",
         [full](const MakerTest& t) {
             // The first picture is one byte over 4 MiB, 4194305 bytes in all. The second has 20 x
             // 20 = 400 pixels against a cap of 100, while the others have 64. Six pictures
             // remain, and all eight links still open because a link does not depend on its
             // picture.
             t.server->serve("/p1.png", {.contentType = "image/png",
                                         .mode = test::ServeMode::Oversized,
                                         .oversizeBytes = (4u << 20) + 1});
             t.server->serve("/p2.png",
                             {.body = testsupport::makePng(20, 20, 0xff0000ff), .contentType = "image/png"});
             // Only the data reply is returned; the two pictures above have already replaced the
             // ones served by freshServer.
             return full(t);
         },
         "[MOREGAMES]: imageLink8: ",
         true,
         {1, 2, 3, 4, 5, 6, 7, 8},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        recorder().clear();
        // The order matters: the new server comes first, then the limits, then the row's reply,
        // which is built from the new server's addresses, and last the panel that asks for it.
        freshServer();
        // Short enough for a test; pictures of 8 x 8 pass, one of 20 x 20 does not.
        rt::Net::setDefaultLimits({.totalTimeoutMs = 5000, .maxImagePixels = 100});
        server->serve("/data/getdata.php", c.serve(*this));
        manager->addMoreGamesPrompt();
        auto p = panel();
        // For a reply that closes the panel, the pictures count as settled at once, so the line
        // alone ends the wait.
        ASSERT_TRUE(until([&] { return seenStart(c.line) && picturesSettled(); }));
        EXPECT_EQ(panel() != nullptr, c.staysOpen);
        int shown = 0;
        // The test's own handle is used here because the manager has already dropped the panel in
        // the rows that close it.
        for (int n = 1; n <= 8; ++n) shown += p->picture(n) && p->picture(n)->content();
        EXPECT_EQ(shown, c.picturesShown) << ::testing::PrintToString(linesStarting("[RUNTIME]:"));
        if (c.staysOpen) {
            std::vector<std::string> want;
            for (int n : c.linksThatOpen) want.push_back(link(n));
            EXPECT_EQ(tapEverySlot(), want);
            play("tap MoreGamesPrompt:closeBtn");
        }
        EXPECT_TRUE(openedLinks().empty() || c.staysOpen);
        // Holds for every row: the panel was closed either by the reply itself or by the tap on
        // its button just above.
        EXPECT_EQ(manager->_moreGamesPrompt, nullptr);
    }
}

// The reply trickles in with pauses, so the panel can be closed after its probe has answered but
// before the text is complete.
TEST_F(MakerTest, AReplyArrivingAfterThePanelClosedChangesNothing) {
    server->serve("/data/getdata.php",
                  {.body = reply(), .mode = test::ServeMode::SlowDrip, .dripIntervalMs = 3});
    manager->addMoreGamesPrompt();
    auto p = panel();
    ASSERT_TRUE(until([&] { return seen("[INTERNET-MoreGames]: ON"); }));
    play("tap MoreGamesPrompt:closeBtn");
    ASSERT_EQ(manager->_moreGamesPrompt, nullptr);
    // The network first gets time to deliver what is left of the reply. Then six game seconds
    // pass, longer than the step that brings a new probe elsewhere in these tests, and the network
    // runs once more so that such a probe could answer.
    test::pumpNetFor(1500ms);
    seconds(6);
    test::pumpNetFor(300ms);
    EXPECT_FALSE(seenStart("[MOREGAMES]:"));
    EXPECT_EQ(pictureRequests(), 0);
    // The closed panel is still held here, so its fields can be checked directly: no status and no
    // links were written into it afterwards.
    EXPECT_FALSE(p->status());
    for (const auto& l : p->links()) EXPECT_TRUE(l.empty());
    EXPECT_EQ(count("[INTERNET-MoreGames]: ON"), 1) << "its probe stopped with it";
}

// ---- the house interstitial ----

TEST_F(MakerTest, TheInterstitialCentresItsPictureBelowTheMiddleAndItOpensItsLink) {
    server->serve("/p1.png",
                  {.body = testsupport::makePng(200, 100, 0xffcc00ff), .contentType = "image/png"});
    // The cap is exactly this picture's 20000 pixels, so a picture right at the limit must still
    // be accepted.
    rt::Net::setDefaultLimits({.maxImagePixels = 200 * 100});
    const std::string text = "&true&" + picture(1) + "&" + link(1) + "&another-game&";
    server->serve("/data/getdatapop.php", {.body = text});
    manager->addInterstitialPrompt();
    auto d = interstitial();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(until([&] { return d->picture() && d->picture()->content(); }));
    EXPECT_EQ(server->lastQuery("/data/getdatapop.php"),
              (test::TestHttpServer::Query{{"game", "Zuziv-Erorov-Avi"}}));
    // The prefix ending in "Lo" picks up both the Loading and the Loaded lines. The Loaded line is
    // expected twice, and the last line carries the dialog's own game key, which differs from
    // "another-game" in the reply.
    auto flow =
        linesStarting({"[TRACE]:", "[INTERNET]:", "[INTERSTITIAL]: Lo", "1.", "2.", "3.", "4.", "nume:"});
    EXPECT_EQ(flow, (std::vector<std::string>{"[TRACE]: Init InterstitialPrompt", "[INTERNET]: ON",
                                              "[INTERSTITIAL]: Loading...", "[INTERSTITIAL]: Loaded!" + text,
                                              "[INTERSTITIAL]: Loaded!" + text, "1.true", "2." + picture(1),
                                              "3." + link(1), "4.another-game", "nume:" + d->ownGameKey()}));
    EXPECT_TRUE(d->visible());
    EXPECT_TRUE(d->close_->visible());
    EXPECT_FALSE(d->loading_->visible());
    EXPECT_FALSE(d->loading_->isPlaying());
    // Half the 200 x 100 picture is taken from the centre at 640, 400 and the result moved down by
    // 50, which puts it at 540, 400. The close button lands at 740, 400, the picture's top right
    // corner.
    EXPECT_DOUBLE_EQ(d->image_mc_->x(), 640 - 100);
    EXPECT_DOUBLE_EQ(d->image_mc_->y(), 400 - 50 + 50);
    EXPECT_DOUBLE_EQ(d->close_->x(), 740);
    EXPECT_DOUBLE_EQ(d->close_->y(), 400);
    // The button overlaps the picture's corner, so it has to be the topmost child to receive the
    // tap there.
    EXPECT_EQ(d->getChildIndex(*d->close_), d->numChildren() - 1);

    play("tap InterstitialPrompt:image_mc.picture\ntap InterstitialPrompt:image_mc.picture");
    EXPECT_EQ(openedLinks(), (std::vector<std::string>{link(1), link(1)}));
    EXPECT_NE(manager->_interstitialPrompt, nullptr) << "it stays open";
    seconds(10);
    EXPECT_EQ(manager->_interstitialPrompt, nullptr);
    EXPECT_EQ(count("[TRACE]: Remove  InterstitialPrompt"), 1);
}

// One row for the interstitial. Unlike the other table, serve changes the server itself, because
// one row breaks the probe page and not the data script. Visible and pictureAsked are separate
// since a dialog may fetch its picture and still stay hidden.
struct PopupCase {
    const char* what;
    std::function<void(MakerTest&)> serve;
    const char* line;
    bool visible;
    bool pictureAsked;
};

TEST_F(MakerTest, InterstitialRepliesThatShowNothingStillCloseOnceAtTenSeconds) {
    const std::vector<PopupCase> cases = {
        {"its own game",
         [](MakerTest& t) {
             // The own key stands last with no "&" after it and still counts, because this reply's
             // parser keeps its last field. The dialog stays hidden and does not even ask for the
             // picture.
             t.server->serve("/data/getdatapop.php", {.body = "&true&" + t.picture(1) + "&" + link(1) + "&" +
                                                              Settings::current().interstitialOwnGameKey});
         },
         "nume:", false, false},
        {"status false",
         [](MakerTest& t) {
             // Here the picture is requested although the dialog stays hidden, unlike in the row
             // before.
             t.server->serve("/data/getdatapop.php",
                             {.body = "&false&" + t.picture(1) + "&" + link(1) + "&other"});
         },
         "nume:", false, true},
        {"a dangerous link",
         [](MakerTest& t) {
             // Only the link is refused: the picture is loaded and shown, and a tap on it opens
             // nothing.
             t.server->serve("/data/getdatapop.php",
                             {.body = "&true&" + t.picture(1) + "&javascript:alert(1)&other"});
         },
         "[INTERSTITIAL]: link refused: ", true, true},
        {"a 500",
         [](MakerTest& t) {
             t.server->serve("/data/getdatapop.php", {.mode = test::ServeMode::FailThenOk, .failCount = 100});
         },
         "[RUNTIME]: download failed", true, false},
        {"offline", [](MakerTest& t) { t.server->serve("/", {.mode = test::ServeMode::NotFound}); },
         "[INTERNET]: OFF", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        recorder().clear();
        freshServer();
        // Big enough that a tap in its middle misses the close button at its corner.
        server->serve("/p1.png",
                      {.body = testsupport::makePng(200, 100, 0xffcc00ff), .contentType = "image/png"});
        // Taken before the dialog exists, so any rise afterwards comes from this row.
        const int asked = pictureRequests();
        c.serve(*this);
        manager->addInterstitialPrompt();
        auto d = interstitial();
        // The line must have appeared and a picture, if there is one, must have finished, whether
        // it loaded or failed.
        ASSERT_TRUE(until([&] { return seenStart(c.line) && !(d->picture() && d->picture()->isLoading()); }));
        EXPECT_EQ(d->visible(), c.visible);
        EXPECT_EQ(pictureRequests() > asked, c.pictureAsked);
        if (d->picture()) play("tap InterstitialPrompt:image_mc.picture");
        EXPECT_TRUE(openedLinks().empty());
        // Waiting for the network used no game time, so the dialog is still there at 9.9 seconds
        // and gone at 10.1.
        seconds(9.9);
        EXPECT_NE(manager->_interstitialPrompt, nullptr);
        seconds(0.2);
        EXPECT_EQ(manager->_interstitialPrompt, nullptr);
        EXPECT_EQ(count("[TRACE]: Remove  InterstitialPrompt"), 1);
    }
}

// The tap lands on the loading sign while the reply is still trickling in, so both the reply and
// the ten-second close are pending when the dialog goes.
TEST_F(MakerTest, AnInterstitialClosedAtFourSecondsClosesOnceAndItsLateReplyChangesNothing) {
    server->serve("/data/getdatapop.php", {.body = "&true&" + picture(1) + "&" + link(1) + "&other",
                                           .mode = test::ServeMode::SlowDrip,
                                           .dripIntervalMs = 10});
    manager->addInterstitialPrompt();
    auto d = interstitial();
    ASSERT_TRUE(until([&] { return seen("[INTERSTITIAL]: Loading..."); }));
    seconds(4);
    play("tap InterstitialPrompt:loading");
    EXPECT_EQ(manager->_interstitialPrompt, nullptr);
    EXPECT_FALSE(d->visible());
    EXPECT_EQ(
        linesStarting({"[GAME]:", "[TRACE]: Remove"}),
        (std::vector<std::string>{"[GAME]: InterstitialScreen OFF!", "[TRACE]: Remove  InterstitialPrompt"}));
    test::pumpNetFor(1500ms);
    // Four seconds before the tap and seven after it make eleven, past the moment of the timed
    // close. A timer left running would write a second Remove line.
    seconds(7);
    EXPECT_EQ(count("[TRACE]: Remove  InterstitialPrompt"), 1) << "the 10 s close was stopped with it";
    EXPECT_FALSE(seenStart("[INTERSTITIAL]: Loaded!"));
    EXPECT_EQ(pictureRequests(), 0);
}

} // namespace
