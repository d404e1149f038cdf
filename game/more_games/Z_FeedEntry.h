#pragma once
// One entry of the cross-promotion feed, read from its element's attributes (a missing one reads
// as ""), and the feed's sections. Kit code only.
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace more_games {

struct Z_FeedEntry {
    std::string image;
    std::string link;
    std::string apk;
    std::string name;
    std::string new_tag;

    static Z_FeedEntry from(const pugi::xml_node& node);
};

// The `child` elements of every `section` child of the root, in document order.
std::vector<Z_FeedEntry> feedSection(const pugi::xml_document& document, const char* section,
                                     const char* child = "banner");
// The `game` elements of the first `more_games` child of the root only.
std::vector<Z_FeedEntry> feedGames(const pugi::xml_document& document);

} // namespace more_games
