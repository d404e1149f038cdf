// The maker's plain-text replies, read field by field as the two dialogs read them.
#include "cls/prompts/MakerReply.h"

#include <gtest/gtest.h>

namespace {

using cls::prompts::MoreGamesReply;
using cls::prompts::PopupReply;

// Both parsers are run on plain strings, with no server or dialog, and checked by field position.
// The full reply built here uses p1 to p8 and l1 to l8, so a field read from the wrong place shows
// up by its name. The parsers treat the end differently: the more-games reply drops its last
// field, while the popup reply keeps it.
std::string fullReply(const std::string& status, bool closingField) {
    std::string text = "&" + status;
    for (int i = 1; i <= 8; ++i) text += "&p" + std::to_string(i);
    for (int i = 1; i <= 8; ++i) text += "&l" + std::to_string(i);
    return closingField ? text + "&" : text;
}

TEST(MoreGamesReply, FieldsByPosition) {
    struct Case {
        const char* what;
        std::string text;
        bool hasStatus;
        bool status;
        std::string picture8;
        std::string link1;
        std::string link8;
    };
    // With extra fields the dropped one is the empty field at the very end, so link 8 survives.
    for (const Case& c : {
             Case{"complete, 19 fields", fullReply("true", true), true, true, "p8", "l1", "l8"},
             Case{"no field after link 8: link 8 is the dropped last", fullReply("true", false), true, true,
                  "p8", "l1", ""},
             Case{"status false", fullReply("false", true), true, false, "p8", "l1", "l8"},
             Case{"any other status", fullReply("yes", true), true, false, "p8", "l1", "l8"},
             Case{"fewer fields", "&true&p1&p2&p3&", true, true, "", "", ""},
             Case{"only the status, then the dropped last", "&true&", true, true, "", "", ""},
             Case{"status is the last field, so dropped", "&true", false, false, "", "", ""},
             Case{"empty", "", false, false, "", "", ""},
             Case{"an HTML error page", "<html><body>Not here</body></html>", false, false, "", "", ""},
             Case{"extra fields after link 8 ignored", fullReply("true", false) + "&x&y&", true, true, "p8",
                  "l1", "l8"},
         }) {
        auto r = MoreGamesReply::parse(c.text);
        EXPECT_EQ(r.hasStatus, c.hasStatus) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        // The last picture and the first and last link mark the edges of the two blocks, where a
        // shift by one would show.
        EXPECT_EQ(r.pictures[7], c.picture8) << c.what;
        EXPECT_EQ(r.links[0], c.link1) << c.what;
        EXPECT_EQ(r.links[7], c.link8) << c.what;
    }
    // The complete reply is then checked at every position.
    auto r = MoreGamesReply::parse(fullReply("true", true));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.pictures[i], "p" + std::to_string(i + 1));
        EXPECT_EQ(r.links[i], "l" + std::to_string(i + 1));
    }
}

TEST(PopupReply, FieldsOneToFour) {
    // Field 0 is skipped and fields 1 to 4 are read; the count still covers all seven.
    auto r = PopupReply::parse("x&true&http://h/p.png&http://h/game&key&later&more");
    EXPECT_EQ(r.status, "true");
    EXPECT_EQ(r.picture, "http://h/p.png");
    EXPECT_EQ(r.link, "http://h/game");
    EXPECT_EQ(r.gameKey, "key");
    EXPECT_EQ(r.fields, 7);

    // Fields that are not there come back as empty strings.
    auto shortReply = PopupReply::parse("&false");
    EXPECT_EQ(shortReply.status, "false");
    EXPECT_EQ(shortReply.picture, "");
    EXPECT_EQ(shortReply.gameKey, "");
}

} // namespace
