#include "cls/prompts/MakerReply.h"

namespace cls::prompts {

std::vector<std::string> splitReply(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        auto end = text.find('&', start);
        fields.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

MoreGamesReply MoreGamesReply::parse(std::string_view text) {
    auto fields = splitReply(text);
    MoreGamesReply reply;
    // The first and the last field carry nothing.
    if (fields.size() < 3) return reply;
    std::vector<std::string> kept(fields.begin() + 1, fields.end() - 1);
    reply.hasStatus = true;
    reply.status = kept[0] == "true";
    for (std::size_t i = 0; i < kGames; ++i) {
        if (1 + i < kept.size()) reply.pictures[i] = kept[1 + i];
        if (1 + kGames + i < kept.size()) reply.links[i] = kept[1 + kGames + i];
    }
    return reply;
}

PopupReply PopupReply::parse(std::string_view text) {
    auto fields = splitReply(text);
    PopupReply reply;
    reply.fields = static_cast<int>(fields.size());
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    reply.status = field(1);
    reply.picture = field(2);
    reply.link = field(3);
    reply.gameKey = field(4);
    return reply;
}

} // namespace cls::prompts
