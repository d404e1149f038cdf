/*
 * Turns the parsed feed into flat lists of entries that no longer depend on the XML document.
 */
#include "more_games/Z_FeedEntry.h"

namespace more_games {

Z_FeedEntry Z_FeedEntry::from(const pugi::xml_node& node) {
    return {.image = node.attribute("image").value(),
            .link = node.attribute("link").value(),
            .apk = node.attribute("apk").value(),
            .name = node.attribute("name").value(),
            .new_tag = node.attribute("new_tag").value()};
}

std::vector<Z_FeedEntry> feedSection(const pugi::xml_document& document, const char* section,
                                     const char* child) {
    std::vector<Z_FeedEntry> entries;
    // Gathers across repeated sections: two sections with two and one matching children give three
    // entries. An empty document gives an empty list.
    for (auto part : document.document_element().children(section))
        for (auto node : part.children(child)) entries.push_back(Z_FeedEntry::from(node));
    return entries;
}

std::vector<Z_FeedEntry> feedGames(const pugi::xml_document& document) {
    std::vector<Z_FeedEntry> games;
    // child returns an empty node when the section is missing, and looping over its children
    // yields nothing, so no check is needed.
    for (auto node : document.document_element().child("more_games").children("game"))
        games.push_back(Z_FeedEntry::from(node));
    return games;
}

} // namespace more_games
