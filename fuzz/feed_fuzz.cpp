// The cross-promotion feed: a reply parsed as XML and read into its sections and games.
#include "more_games/Z_FeedEntry.h"

#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    std::size_t n = more_games::feedGames(document).size();
    for (const char* section : {"banner_config", "interstitial", "interstitial_portrait"})
        n += more_games::feedSection(document, section).size();
    return n > 1u << 30 ? 1 : 0;
}
